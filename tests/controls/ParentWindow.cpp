/*
 * Creates a test's top-level window and passes its messages to the object's handle(). The
 * constructor ties window to object through GWLP_USERDATA and window_proc reads the pointer back
 * from there. Messages that arrive before that tie, such as those sent during CreateWindowEx, go
 * to DefWindowProc, as does whatever handle() leaves unanswered.
 */
#include "ParentWindow.h"

namespace controls_test {

ParentWindow::ParentWindow(const char* class_name, int width, int height)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = window_proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
    m_hwnd = CreateWindowEx(0, class_name, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
        nullptr, nullptr, nullptr);
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ParentWindow::~ParentWindow()
{
    // Untied first: the derived part is already gone here, so a message sent by DestroyWindow must
    // not reach the pure virtual handle().
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
}

void ParentWindow::destroy() { DestroyWindow(m_hwnd); }

HWND ParentWindow::add(
    const char* window_class, DWORD style, RECT rect, int id, const char* text, DWORD ex_style)
{
    return CreateWindowEx(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

LRESULT CALLBACK ParentWindow::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self)
        if (std::optional<LRESULT> answer = self->handle(message, wParam, lParam))
            return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}
