// The window classes of the controls layer. Windows has them registered in every
// process; here the host registers them once at start-up (tests do so themselves).
// Registering a class twice is harmless.
#pragma once

void RegisterControlClasses();

// One class at a time, for code that needs only a few.
void RegisterButtonClass(); // "BUTTON"
void RegisterStaticClass(); // "STATIC"
void RegisterEditClass(); // "EDIT"
void RegisterComboBoxClass(); // "COMBOBOX" and "ComboLBox", its drop-down list
void RegisterHeaderClass(); // WC_HEADER
void RegisterListViewClass(); // WC_LISTVIEW and the header class it creates
