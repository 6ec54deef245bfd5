#include "controls/Controls.h"

#include "controls/internal/Button.h"
#include "controls/internal/ComboBox.h"
#include "controls/internal/Edit.h"
#include "controls/internal/Header.h"
#include "controls/internal/ListView.h"
#include "controls/internal/Static.h"

void RegisterControlClasses()
{
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterComboBoxClass();
    RegisterHeaderClass();
    RegisterListViewClass();
}
