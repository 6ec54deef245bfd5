// The STATIC window class: text labels (with "&" prefixes unless SS_NOPREFIX), the
// rectangle and frame kinds, and SS_ICON, which shows an icon resource at its size.
#pragma once

#include "controls/internal/Control.h"
#include "controls/internal/ControlWindow.h"
#include "user/winuser.h"

#include <string>

namespace controls {

std::string WindowText(HWND);

// A control's caption as Windows draws it: in the DC's text colour, or embossed grey when
// the control is disabled. The DC's mode and colours are left as they were.
int DrawLabel(HDC, const std::string& text, RECT*, UINT format, bool enabled);

class Static final : public Control {
    template <class C> friend class ControlWindow;

    explicit Static(HWND hwnd)
        : Control(hwnd)
    {
    }
    LRESULT dispatch(UINT, WPARAM, LPARAM);
    LRESULT on_hit_test() const;
    void text_changed(LPCSTR) override;

    UINT type() const;
    bool is_text() const;
    void on_create(const CREATESTRUCT*);
    void load_icon(HINSTANCE, const char* name);
    HICON set_icon(HICON);
    LRESULT on_set_image(WPARAM type, HICON);
    LRESULT on_get_image(WPARAM type) const;
    void on_paint();
    void paint_text(HDC, const RECT&);

    // As on Windows, the control never destroys its icon: resource icons are shared and an
    // icon set by STM_SETICON stays its owner's.
    HICON m_icon = nullptr;
};

}
