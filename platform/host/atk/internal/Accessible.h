// The accessible objects: one AtkObject per window, and for the windows that hold items
// (the list's cells and column headers, a combo box's names, a menu's items) one per
// item. Everything they tell is asked of the window system and the controls at the
// moment a client asks, through the messages the controls answer anyway.
#pragma once

#include "base/windef.h"

#include <atk/atk.h>
#include <string>

namespace host::atk {

enum class Kind {
    Application, // the root: the program, its top-level windows as children
    Frame, // a top-level window: dialog, About box, message box
    Menu, // an open menu ("#32768")
    MenuItem,
    PushButton,
    CheckBox,
    RadioButton,
    Entry,
    Label,
    Separator, // a static frame or line
    Icon,
    ComboBox,
    ComboList, // the combo box's names, as its one child
    ComboItem,
    Table,
    TableCell,
    ColumnHeader,
    Other,
};

struct Accessible {
    AtkObject parent_instance;
    HWND hwnd;
    Kind kind;
    int row; // cells, combo and menu items: the item's index; else -1
    int column; // cells and column headers; else -1
    bool alert; // a message box: read out whole when it opens
    bool defunct;
    std::string* heard_text; // entries: the text clients last heard of, for text-changed
};

struct AccessibleClass {
    AtkObjectClass parent_class;
};

Kind KindOfWindow(HWND hwnd);

// A new object; its one reference belongs to the caller. Items take their holder's
// window. The application's name is the root's.
AtkObject* NewAccessible(Kind kind, HWND hwnd, AtkObject* parent, int row = -1, int column = -1);
AtkObject* NewApplication(const char* name);
Accessible* AsAccessible(gpointer object);
// The object is no more: it says so (defunct) and answers nothing from now on.
void MarkDefunct(AtkObject* object);
// The object's place among its parent's children.
int IndexInParent(Accessible* object);

}
