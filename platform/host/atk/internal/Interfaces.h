// The ATK interfaces, each in its own file; the object types in Accessible.cpp add the
// ones their kind offers.
#pragma once

#include "host/atk/internal/Accessible.h"

namespace host::atk {

void InitComponent(AtkComponentIface*);
void InitAction(AtkActionIface*);
void InitText(AtkTextIface*);
void InitEditableText(AtkEditableTextIface*);
void InitTable(AtkTableIface*);
void InitTableCell(AtkTableCellIface*);
void InitTableSelection(AtkSelectionIface*);
void InitComboSelection(AtkSelectionIface*);
void InitWindow(AtkWindowIface*);

}
