// What the accessible objects ask of the windows behind them, in UTF-8 as clients read
// it: texts and labels, the list view's rows and cells, a combo box's names, an open
// menu's items.
#pragma once

#include "base/windef.h"

#include <optional>
#include <string>

namespace host::atk {

// The window system's text as clients take it: valid UTF-8, each malformed sequence
// U+FFFD. Clients count in characters (code points), the window system in bytes; a
// malformed sequence is one character both ways.
std::string Utf8(const std::string& text);
int CharacterOffset(const std::string& text, size_t bytes);
// The byte offset of a character offset; a negative one, or one past the end, is the end.
size_t ByteOffset(const std::string& text, int characters);
std::string WindowText(HWND hwnd); // as stored
// An edit field's selection (start, end: the caret) in characters, and setting it so.
std::pair<int, int> EditSelection(HWND edit);
void SetEditSelection(HWND edit, int start, int end);
std::string WithoutMnemonics(const std::string& text); // "&&" stays one "&"
// A control's caption as it shows it, UTF-8: without the "&" of mnemonics, except in a
// static that shows its "&" (SS_NOPREFIX).
std::string ShownText(HWND hwnd);
bool IsClass(HWND hwnd, const char* name);
// The static label that names a field: the one ending nearest to its left on its line,
// else the static just before it in template order.
HWND LabelOf(HWND control);
// The label a field is labelled by, and the field's name: its label's text, except for
// a run of fields under one label that are the cells of a row of the list beside them
// (as many as its columns), each named by its column's caption and by no label.
HWND NamingLabel(HWND control);
std::string FieldName(HWND field);

// The list view behind a table.
int RowCount(HWND list);
int ColumnCount(HWND list);
std::string CellText(HWND list, int row, int column); // UTF-8
std::string ColumnCaption(HWND list, int column); // UTF-8
UINT RowState(HWND list, int row);
// The owner's description of a cell (its info tip), UTF-8; empty when it gives none.
std::string CellDescription(HWND list, int row, int column);
// The row's cells that the owner describes, each by its text (its column's caption where
// it has none) and its description: "SubLine 3-1 background RED text WHITE, ...".
std::string RowColorsText(HWND list, int row);
RECT CellRect(HWND list, int row, int column); // screen pixels; column -1: the header
// The colours the owner gives the cell, asked as the list view asks before drawing
// (NM_CUSTOMDRAW): its own, or as_shown in the row's state now (a selected row's
// highlight). None where the owner does not answer.
struct CellColors {
    COLORREF background;
    COLORREF text;
};
std::optional<CellColors> CellColorsOf(HWND list, int row, int column, bool as_shown);

int ComboCount(HWND combo);
int ComboSelection(HWND combo);
std::string ComboItemText(HWND combo, int index); // UTF-8
// As the user's choice: the owner hears CBN_SELCHANGE.
bool ChooseComboItem(HWND combo, int index);
int MenuItemCount(HWND menu_window);
std::string MenuItemText(HWND menu_window, int index); // UTF-8, without "&" and accelerator
bool MenuItemIsSeparator(HWND menu_window, int index);
int MenuHighlight(HWND menu_window);
RECT MenuItemRect(HWND menu_window, int index);

}
