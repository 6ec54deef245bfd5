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
// A client's text (null for none) for the window system.
std::string FromClient(const char* utf8);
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
// What a box says: the texts of its labels, one per line.
std::string LabelledText(HWND dialog);

// The list view behind a table.
int RowCount(HWND list);
int ColumnCount(HWND list);
std::string CellText(HWND list, int row, int column); // UTF-8
std::string ColumnCaption(HWND list, int column); // UTF-8
UINT RowState(HWND list, int row);
// The owner's description of a cell (its info tip), UTF-8; empty when it gives none.
std::string CellDescription(HWND list, int row, int column);
RECT CellRect(HWND list, int row, int column); // screen pixels; column -1: the header
// The colours the owner draws the cell in as things stand (background, text), taken
// from the cell's pixels drawn aside; no text colour where the cell shows no text.
struct CellColors {
    COLORREF background;
    std::optional<COLORREF> text;
};
std::optional<CellColors> DrawnCellColors(HWND list, int row, int column);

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
