// The parent window every control test puts its controls in: a visible top-level window
// at the screen's origin (it is the screen). A test's parent records or answers what it
// wants in handle(); the rest goes to DefWindowProc.
#pragma once

#include "user/winuser.h"

#include <optional>

namespace controls_test {

class ParentWindow {
public:
    explicit ParentWindow(const char* class_name, int width, int height);
    virtual ~ParentWindow();
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // A visible child of that class, at `rect` in the parent's client area.
    HWND add(const char* window_class, DWORD style, RECT rect, int id, const char* text = "",
        DWORD ex_style = 0);

protected:
    // An answer to a message, or nothing to leave it to DefWindowProc. Called from the
    // window's creation until destroy() starts, never while the object is half made.
    virtual std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Destroys the window while the derived parent still records; its destructor calls
    // this when the controls' last notifications matter.
    void destroy();

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
};

}
