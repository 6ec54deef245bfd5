/*
 * Sets up the controls layer by calling each control's own registration function in turn; no
 * result is reported back.
 */
#include "controls/Controls.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Header.h"
#include "controls/ListView.h"
#include "controls/Static.h"

void RegisterControlClasses()
{
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterComboBoxClass();
    RegisterHeaderClass();
    RegisterListViewClass();
}
