/*
 * Feeds the window system with the page's input and hands frames and clipboard text back to the
 * page. wait_for_input() takes one event at a time through take_event(), which turns the page's
 * numbers into a user::Inject call and drops values out of range. The exception is a left press on
 * the main dialog's caption, which the page handles itself. Which window is the main dialog comes
 * from m_screen, so no such move can start before the first frame.
 */
#include "host/web/PageHost.h"

#include "host/web/PageBridge.h"
#include "user/winuser.h"

#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// The values are the kinds that prismrow_page_event() returns, so their order must match the
// page's.
enum class PageEvent : int32_t { None, MouseMove, MouseButton, Wheel, Key, Char, Desktop };

// The numbering is that of the browser's MouseEvent.button; further buttons, such as back and
// forward, give nothing.
std::optional<user::MouseButton> button_of(int32_t button)
{
    switch (button) {
    case 0:
        return user::MouseButton::Left;
    case 1:
        return user::MouseButton::Middle;
    case 2:
        return user::MouseButton::Right;
    default:
        return std::nullopt;
    }
}

std::optional<user::DesktopEvent> desktop_event_of(int32_t index)
{
    // Restore serves as the upper bound, so it must stay the last enumerator: one added after it
    // would be refused here.
    if (index < 0 || index > static_cast<int32_t>(user::DesktopEvent::Restore))
        return std::nullopt;
    return static_cast<user::DesktopEvent>(index);
}

bool usable(HWND hwnd) { return IsWindow(hwnd) && IsWindowEnabled(hwnd); }

}

// Sleeps until the page sends input or the window system's next timer is due.
bool PageHost::wait_for_input(std::optional<uint64_t> deadline)
{
    // A wait may end with neither input nor the deadline reached, so both are checked again each
    // time round. Input goes first, ahead of a timer that is already due.
    for (;;) {
        if (take_event())
            return true;
        uint64_t at = now();
        if (deadline && at >= *deadline)
            return true;
        // The deadline is still ahead here, so the unsigned difference cannot wrap: 1500 at time
        // 1480 waits 20 ms. Without a deadline, -1 means no limit.
        double timeout = deadline ? static_cast<double>(*deadline - at) : -1;
        prismrow_page_wait(timeout);
    }
}

uint64_t PageHost::now() { return static_cast<uint64_t>(std::floor(prismrow_page_now())); }

// One event from the page, injected; false when none is waiting.
bool PageHost::take_event()
{
    // Zeroed, so a field the page leaves unset reads as 0. The cases below use e[1] onwards.
    int32_t e[5] {};
    switch (static_cast<PageEvent>(prismrow_page_event(e))) {
    case PageEvent::None:
        return false;
    case PageEvent::MouseMove:
        user::InjectMouseMove({ e[1], e[2] });
        return true;
    case PageEvent::MouseButton: {
        auto button = button_of(e[1]);
        POINT at { e[3], e[4] };
        // Dropped but still true: false would say the queue is empty and send wait_for_input() to
        // sleep with events left.
        if (!button)
            return true;
        if (e[2] && *button == user::MouseButton::Left && starts_desktop_move(at)) {
            prismrow_page_begin_move();
            return true;
        }
        user::InjectMouseButton(*button, e[2] != 0, at);
        return true;
    }
    case PageEvent::Wheel:
        user::InjectMouseWheel({ e[1], e[2] }, e[3]);
        return true;
    case PageEvent::Key:
        user::InjectKey(static_cast<UINT>(e[1]), e[2] != 0, e[3] != 0);
        return true;
    case PageEvent::Char:
        // Unicode ends at 0x10FFFF; a number outside the range is consumed without effect.
        if (e[1] >= 0 && e[1] <= 0x10FFFF)
            user::InjectChar(static_cast<char32_t>(e[1]));
        return true;
    case PageEvent::Desktop:
        if (auto event = desktop_event_of(e[1]))
            user::InjectDesktopEvent(*event);
        return true;
    }
    return true;
}

// A plain press on the main dialog's caption moves it in the page, as the desktop moves
// a window; everything else stays the window system's (see SdlHost::hit_test).
bool PageHost::starts_desktop_move(POINT at) const
{
    HWND main = m_screen.main_window();
    // The press stays with the window system while the dialog is disabled, the mouse is captured
    // or another window, even a child, lies at the point.
    if (!usable(main) || GetCapture() || WindowFromPoint(at) != main)
        return false;
    return SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCAPTION;
}

void PageHost::present(const gdi::Bitmap& screen, const gdi::Region& dirty)
{
    m_screen.present(screen, dirty);
}

void PageHost::set_clipboard_text(const std::string& text)
{
    prismrow_page_set_clipboard(text.c_str());
}

std::string PageHost::clipboard_text()
{
    // The buffer is malloc's and is freed here once copied; free() accepts the null that means no
    // text.
    char* utf8 = prismrow_page_clipboard();
    std::string text = utf8 ? utf8 : "";
    std::free(utf8);
    return text;
}

}
