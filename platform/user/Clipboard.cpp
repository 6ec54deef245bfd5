// The clipboard over the host's: the desktop's text is read when a program asks for it,
// and what a program put on the clipboard reaches the desktop once, when it closes; the
// primary selection goes to and comes from the host at once. Text crosses as valid UTF-8
// both ways, each malformed sequence U+FFFD, so neither side ever takes half a character.
#include "base/Utf8.h"
#include "base/winbase.h"
#include "user/Host.h"
#include "user/Selection.h"
#include "user/internal/State.h"
#include "user/winuser.h"

#include <cstring>
#include <string>

void user::Clipboard::drop_text()
{
    GlobalFree(text);
    text = nullptr;
}

namespace {

using user::Clipboard;

Clipboard& clipboard() { return user::session().clipboard; }

std::string text_of(HGLOBAL block)
{
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return {};
    std::string text(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

HGLOBAL block_of(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

}

BOOL OpenClipboard(HWND hWndNewOwner)
{
    Clipboard& c = clipboard();
    if (c.open || (hWndNewOwner && !IsWindow(hWndNewOwner)))
        return FALSE;
    c.open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = clipboard();
    if (!c.open)
        return FALSE;
    if (c.changed)
        if (user::Host* host = user::GetHost())
            host->set_clipboard_text(base::valid_utf8(text_of(c.text)));
    c.drop_text();
    c = {};
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = clipboard();
    if (!c.open)
        return FALSE;
    c.drop_text();
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    Clipboard& c = clipboard();
    if (!c.open || uFormat != CF_TEXT || !GlobalSize(hMem))
        return nullptr;
    if (hMem != c.text)
        c.drop_text();
    c.text = hMem;
    c.changed = true;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    Clipboard& c = clipboard();
    if (!c.open || uFormat != CF_TEXT)
        return nullptr;
    if (c.text || c.changed)
        return c.text;
    user::Host* host = user::GetHost();
    std::string text = host ? base::valid_utf8(host->clipboard_text()) : std::string();
    if (!text.empty())
        c.text = block_of(text);
    return c.text;
}

void user::SetPrimarySelection(std::string_view text)
{
    if (Host* host = GetHost())
        host->set_primary_selection(base::valid_utf8(text));
}

std::string user::PrimarySelection()
{
    Host* host = GetHost();
    return host ? base::valid_utf8(host->primary_selection()) : std::string();
}
