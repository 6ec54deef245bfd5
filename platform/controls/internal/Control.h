// The base of the control classes: the window a control serves, its font, the font and
// text messages that every control answers alike, and the notifications (WM_COMMAND and
// WM_NOTIFY) that tell the control whether it survived the parent's handling.
#pragma once

#include "user/winuser.h"

#include <optional>

namespace controls {

class Control {
public:
    HWND hwnd() const { return m_hwnd; }
    // The font WM_SETFONT gave, else the class's default (none: the DC's own).
    HFONT font() const { return m_font ? m_font : m_default_font; }

protected:
    explicit Control(HWND hwnd, HFONT default_font = nullptr)
        : m_hwnd(hwnd)
        , m_default_font(default_font)
    {
    }
    // The control window procedure deletes each control as its own class.
    ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // What a control leaves to its base: WM_SETFONT, WM_GETFONT and WM_SETTEXT here,
    // everything else to DefWindowProc. Each control's dispatch() ends by calling it.
    LRESULT dispatch(UINT, WPARAM, LPARAM);

    // After WM_SETFONT has kept the font; `redraw` is the message's request to repaint.
    virtual void font_changed(bool redraw);
    // After WM_SETTEXT has stored the window text; by default nothing shows it.
    virtual void text_changed(LPCSTR) { }

    // Sends WM_COMMAND with `code` to the parent and reports whether the control still
    // exists: the parent may destroy it while it handles the notification, and after a
    // false return nothing of this object may be touched.
    bool notify(WORD code);
    // The same with WM_NOTIFY: `header` (the start of the notification's structure) gets
    // the control's handle, id and `code`; `answer` receives the parent's answer.
    bool notify(UINT code, NMHDR& header, LRESULT* answer = nullptr);

    // Sets the DC's text and background to these system colours and asks the parent with
    // `message` (a WM_CTLCOLOR* message about `painted`, the control unless given) for the
    // brush to paint with; the background's brush when the parent gives none. The parent
    // may also destroy the control, so callers check IsWindow before going on.
    HBRUSH parent_brush(HDC, UINT message, int text_color, int background, HWND painted = nullptr);

    DWORD style() const;

    // Selects the control's font, when it has one, into a DC for the guard's lifetime.
    class FontSelection {
    public:
        FontSelection(HDC, HFONT);
        ~FontSelection();
        FontSelection(const FontSelection&) = delete;
        FontSelection& operator=(const FontSelection&) = delete;

    private:
        HDC m_dc;
        HGDIOBJ m_old_font;
    };

    // A DC of the control's window with the control's font, for measuring text.
    class MeasureDC {
    public:
        explicit MeasureDC(const Control&);
        ~MeasureDC();
        MeasureDC(const MeasureDC&) = delete;
        MeasureDC& operator=(const MeasureDC&) = delete;
        operator HDC() const { return m_dc; }

    private:
        HWND m_hwnd;
        HDC m_dc;
        std::optional<FontSelection> m_font; // given back before the DC is released
    };

    const HWND m_hwnd;

private:
    void set_font(HFONT, bool redraw);
    LRESULT set_text(WPARAM, LPARAM);

    const HFONT m_default_font;
    HFONT m_font = nullptr;
};

}
