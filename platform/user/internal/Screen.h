// The screen composed from the top-level windows' framebuffers, and the damage that
// decides what is composed again.
#pragma once

#include "user/internal/Window.h"

namespace user {

struct ScreenState {
    gdi::Bitmap bitmap;
    gdi::Region damage;
};

// The composed screen; GetDC(NULL) draws here.
gdi::Bitmap& screen_bitmap();
void damage_screen(const RECT& screen_rect);
// The window's screen rectangle, when it is shown on screen.
void damage_window_area(const Window& top_level);
// Gives a top-level window a framebuffer of its current size.
void fit_bitmap(Window& top_level);
// Top-level windows stay on the screen: the primary one at (0,0), others inside it.
void keep_on_screen(const Window& top_level, int& x, int& y, int width, int height);

}
