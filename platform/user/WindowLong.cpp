// Window longs (styles, procedure, id, user data, the extra bytes) and window text.
#include "user/internal/State.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// Sets the slot only when all of T fits in the extra bytes. With 12 extra bytes an 8-byte value
// fits at index 4 (4 + 8 = 12) but not at 5. Negative indexes that the callers' switches do not
// know are also turned away here.
template <typename T> bool extra_slot(Window& w, int index, T** slot)
{
    if (index < 0 || size_t(index) + sizeof(T) > w.extra.size())
        return false;
    *slot = reinterpret_cast<T*>(w.extra.data() + index);
    return true;
}

template <typename T> T read_extra(Window& w, int index)
{
    T* slot;
    T value = 0;
    // An index out of range reads as 0. The copy is needed because the index is a byte offset that
    // may be unaligned for T.
    if (extra_slot(w, index, &slot))
        memcpy(&value, slot, sizeof value);
    return value;
}

// Returns the previous value. Out of range, nothing is written and 0 comes back, which looks the
// same as a slot that held 0.
template <typename T> T write_extra(Window& w, int index, T value)
{
    T* slot;
    T old = 0;
    if (extra_slot(w, index, &slot)) {
        memcpy(&old, slot, sizeof old);
        memcpy(slot, &value, sizeof value);
    }
    return old;
}

// The caller must have checked the handle, as the first lookup is used without a test. The
// WM_STYLECHANGING handler may edit styleNew, so the style is stored from the struct after the
// message and not from the value argument.
LONG_PTR set_style(HWND hwnd, int index, DWORD value)
{
    Window* w = window_from_handle(hwnd);
    DWORD old = index == GWL_STYLE ? w->style : w->ex_style;
    STYLESTRUCT change { old, value };
    SendMessage(
        hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window; the style must not be written through the old
    // pointer.
    if (!(w = window_from_handle(hwnd)))
        return 0;
    // As on Windows, the frame follows only after SetWindowPos with SWP_FRAMECHANGED.
    (index == GWL_STYLE ? w->style : w->ex_style) = change.styleNew;
    SendMessage(
        hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
}

}

}

using namespace user;

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return w->style;
    case GWL_EXSTYLE:
        return w->ex_style;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA:
        return w->user_data;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // A child reports its parent, a top-level window its owner; one index serves both.
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default:
        return read_extra<LONG_PTR>(*w, index);
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return 0;
    // Read before the switch, while the old value is still there; set_style reads its own old
    // value instead.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return set_style(hwnd, index, static_cast<DWORD>(value));
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_ID:
        w->id = static_cast<UINT_PTR>(value);
        return old;
    case GWLP_USERDATA:
        w->user_data = value;
        return old;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        // Only the owner of a top-level window can be set; a child keeps its parent and the call
        // just returns it. An invalid handle, or the window's own, clears the owner: DestroyWindow
        // destroys owned windows before it marks the owner, so a window owning itself would
        // recurse without end.
        if (!w->parent) {
            HWND owner = reinterpret_cast<HWND>(value);
            w->owner = window_from_handle(owner) && owner != hwnd ? owner : nullptr;
        }
        return old;
    default:
        return write_extra<LONG_PTR>(*w, index, value);
    }
}

LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = window_from_handle(hwnd);
    // Extra bytes are accessed here as 4-byte slots. Passing these indexes on to GetWindowLongPtr
    // would read a LONG_PTR, which on a 64-bit build takes in the neighbouring slot as well.
    if (w && index >= 0)
        return read_extra<LONG>(*w, index);
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = window_from_handle(hwnd);
    // Writes 4 bytes only, so two LONGs stored at indexes 0 and 4 do not overwrite each other.
    if (w && index >= 0)
        return write_extra<LONG>(*w, index, value);
    // Styles go through DWORD to avoid sign extension: WS_POPUP is the top bit, so as a LONG it is
    // negative.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(
            SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // The window procedure stores the text, so a control can handle it in its own way; the result
    // is whatever its answer to WM_SETTEXT says.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max)
{
    if (!IsWindow(hwnd) || !buffer || max <= 0)
        return 0;
    // Leaves an empty string if the procedure does not write to the buffer.
    buffer[0] = 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
