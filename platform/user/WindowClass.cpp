/*
 * Keeps the table of registered window classes, finds entries by name or atom, and reads their
 * fields back for callers. Windows hold a plain pointer to their class, so each entry has its own
 * allocation and counts its windows; an entry can be removed only when that count is zero. Numeric
 * class fields are returned directly, while handles, the procedure and the extra bytes go through
 * one slot lookup.
 */
#include "user/internal/WindowClass.h"

#include "user/internal/State.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

namespace user {

namespace {

std::vector<std::unique_ptr<WindowClass>>& classes() { return state().window_classes; }

}

WindowClass* find_window_class(LPCSTR name)
{
    if (!name)
        return nullptr;
    for (auto& c : classes()) {
        // A name may be an atom packed into the pointer, which must not be read as a string. Real
        // names compare without regard to case.
        if (IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                 : strcasecmp(c->name.c_str(), name) == 0)
            return c.get();
    }
    return nullptr;
}

}

using namespace user;

ATOM RegisterClass(const WNDCLASS* wc)
{
    // The name must be a real, non-empty string, not an atom. Since the lookup ignores case,
    // registering "BUTTON" after "Button" fails.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName
        || find_window_class(wc->lpszClassName) || wc->cbWndExtra < 0 || wc->cbClsExtra < 0)
        return 0;
    // Held by unique_ptr so that the address windows keep stays valid when the vector grows.
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->atom = state().next_atom++;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->wnd_extra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->class_extra.resize(wc->cbClsExtra);
    ATOM atom = c->atom;
    classes().push_back(std::move(c));
    return atom;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE)
{
    WindowClass* c = find_window_class(name);
    if (!c || c->windows > 0)
        return FALSE;
    std::erase_if(classes(), [c](const auto& p) { return p.get() == c; });
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS out)
{
    WindowClass* c = find_window_class(name);
    if (!c || !out)
        return FALSE;
    *out = {};
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = static_cast<int>(c->class_extra.size());
    out->cbWndExtra = c->wnd_extra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // Points into the class's own string, so it is good only until the class is unregistered.
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int max)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !buffer || max <= 0)
        return 0;
    // One byte is kept for the terminator: "Button" with max 4 is copied as "But" and returns 3.
    int n = std::min<int>(static_cast<int>(w->window_class->name.size()), max - 1);
    w->window_class->name.copy(buffer, n);
    buffer[n] = 0;
    return n;
}

namespace {

ULONG_PTR* class_field(WindowClass& c, int index)
{
    if (index >= 0) {
        // The whole slot must fit. With 16 extra bytes and 8-byte slots, index 8 is the last valid
        // one; 9 would end at 17.
        if (size_t(index) + sizeof(ULONG_PTR) > c.class_extra.size())
            return nullptr;
        return reinterpret_cast<ULONG_PTR*>(c.class_extra.data() + index);
    }
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR*>(&c.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR*>(&c.cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR*>(&c.icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR*>(&c.icon_small);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR*>(&c.proc);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR*>(&c.instance);
    default:
        return nullptr;
    }
}

}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return 0;
    WindowClass& c = *w->window_class;
    // These three are plain numbers, not pointer-sized slots, so they are answered before
    // class_field is asked.
    switch (index) {
    case GCL_STYLE:
        return c.style;
    case GCL_CBWNDEXTRA:
        return c.wnd_extra;
    case GCL_CBCLSEXTRA:
        return c.class_extra.size();
    }
    ULONG_PTR* field = class_field(c, index);
    if (!field)
        return 0;
    ULONG_PTR value;
    // The index is a byte offset and need not be aligned for a ULONG_PTR, so the value is copied
    // out and not read through the pointer.
    memcpy(&value, field, sizeof value);
    return value;
}
