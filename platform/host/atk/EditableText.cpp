// Editing a field from a client goes through the field's own messages, so it notifies
// its owner (EN_CHANGE) as typing does.
#include "host/atk/internal/ClientInput.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Windows.h"

#include "user/winuser.h"

namespace host::atk {

namespace {

// Null for a defunct or read-only field, which makes each editing call below do nothing.
HWND edit_of(AtkEditableText* text)
{
    Accessible* a = AsAccessible(text);
    return a->defunct || (GetWindowLongPtr(a->hwnd, GWL_STYLE) & ES_READONLY) ? nullptr : a->hwnd;
}

int character_count(HWND edit) { return CharacterOffset(WindowText(edit), std::string::npos); }

// start and end in characters, as clients count (-1: the end).
void replace(HWND edit, gint start, gint end, const std::string& with)
{
    SetEditSelection(edit, start, end);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
}

void set_text_contents(AtkEditableText* text, const gchar* contents)
{
    if (HWND edit = edit_of(text))
        replace(edit, 0, -1, FromClient(contents));
}

// `length` is in bytes (negative: up to the terminating zero), `position` in characters;
// a position outside the text is its end.
void insert_text(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    HWND edit = edit_of(text);
    if (!edit || !inserted || !position)
        return;
    int count = character_count(edit);
    int at = InRange(*position, count + 1) ? *position : count;
    replace(edit, at, at, FromClient(inserted, length));
    // After what the field took (its limit may have cut it short).
    *position = EditSelection(edit).second;
}

void delete_text(AtkEditableText* text, gint start, gint end)
{
    HWND edit = edit_of(text);
    if (!edit)
        return;
    CharacterRange range = ClampedRange(start, end, character_count(edit));
    if (range.start < range.end)
        replace(edit, range.start, range.end, "");
}

}

void InitEditableText(AtkEditableTextIface* iface)
{
    iface->set_text_contents = set_text_contents;
    iface->insert_text = insert_text;
    iface->delete_text = delete_text;
}

}
