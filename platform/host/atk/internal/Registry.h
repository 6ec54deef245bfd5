// The objects that exist: the application (the root) and one per window, created when
// the window is and dropped when it goes. Items are made on demand and kept by the
// window object that holds them, the ones asked for lately only, so that a client's
// reference stays valid while it uses it and a long list costs no more than a short one.
#pragma once

#include "host/atk/internal/Accessible.h"

#include <map>
#include <vector>

namespace host::atk {

AtkObject* Root();
void SetRoot(AtkObject* root); // the registry takes the reference

// The window's object, made when the window existed before the bridge looked.
AtkObject* ObjectOf(HWND hwnd);
AtkObject* FindObject(HWND hwnd);
void ForgetWindow(HWND hwnd);
void ForgetAll();

// Items of a table (cells by row and column), a combo box's list and a menu (column
// 0). The ones kept move with inserts and deletes; one let go of answers nothing more,
// and the next call for its place makes a new one.
AtkObject* ItemOf(AtkObject* holder, Kind kind, int row, int column);
void RowInserted(AtkObject* holder, int row);
void RowDeleted(AtkObject* holder, int row);
void ForgetItems(AtkObject* holder);
// Each item of the row that exists already (for state changes).
std::vector<AtkObject*> ItemsOfRow(AtkObject* holder, int row);
AtkObject* ColumnHeader(AtkObject* table, int column);

}
