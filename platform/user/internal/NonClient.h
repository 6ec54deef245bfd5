// The non-client area: frame, caption, client edge and the room for standard scroll
// bars, as the window's styles give them. The window system owns this geometry; the
// scroll bars are painted and tracked by the scroll-bar code through the hooks below.
#pragma once

#include "user/winuser.h"

namespace user {

// The rectangle of the window's SB_VERT or SB_HORZ bar (arrows included) in window
// coordinates; FALSE when the window has no such bar or the handle is bad.
BOOL GetScrollBarRect(HWND hwnd, int bar, RECT* windowRect);

// Defined with the scroll bars: paints the window's standard bars into its window DC,
// and runs the modal mouse loop of a press on one of them (screen coordinates).
void PaintScrollBars(HWND hwnd, HDC windowDC);
void TrackScrollBar(HWND hwnd, int bar, POINT screen);

// Defined with the menus: opens the window's system menu and runs it; runs the menu
// mode that Alt or F10 alone enters on it.
void TrackSystemMenu(HWND hwnd);
void RunMenuMode(HWND hwnd);

// The parts of a window's non-client area, in window coordinates.
struct FrameLayout {
    enum class Frame { None, Thin, Dialog, Thick };
    Frame frame = Frame::None;
    RECT inside_frame {}; // within the outer frame
    RECT caption {}; // empty without WS_CAPTION; the line below it is not included
    bool client_edge = false;
    bool static_edge = false;
    RECT client {}; // what the default WM_NCCALCSIZE gives
};

FrameLayout frame_layout(DWORD style, DWORD ex_style, int width, int height);

// Caption parts of a window that has a caption, in window coordinates; empty when absent.
struct CaptionButtons {
    RECT system_menu {};
    RECT close {};
    RECT minimize {};
    RECT maximize {};
};
CaptionButtons caption_buttons(DWORD style, const RECT& caption, bool has_icon);
// The icon the caption shows in its system-menu box, or null.
HICON caption_icon(HWND hwnd);

// What WM_NCHITTEST answers by default, for a point in window coordinates.
LRESULT default_hit_test(HWND hwnd, POINT window_point);

// The default WM_NCPAINT: frame, caption, client edge, scroll bars.
void paint_non_client(HWND hwnd);

// The next message for a modal loop of the frame or the menus; false when the loop must
// end (WM_QUIT, which is posted again for the loops outside, or no more input).
bool next_loop_message(MSG& msg);

// The caption-button press loop (close, minimize): returns true when released over it.
bool track_caption_button(HWND hwnd, LRESULT hit);
// The move loop of SC_MOVE; `by_mouse` with the press point, else driven by the keys.
void move_window_loop(HWND hwnd, bool by_mouse, POINT screen);

}
