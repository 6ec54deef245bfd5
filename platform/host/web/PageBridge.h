// The page's half of the host, in PageBridge.js: what this side calls in the browser.
// Points are screen pixels; text is UTF-8.
#pragma once

#include <cstdint>

extern "C" {

// Sleeps until the page has input for the host or `timeout_ms` (negative: no limit) has
// passed; the page goes on meanwhile.
void prismrow_page_wait(double timeout_ms);
// The next input from the page as a kind and up to four numbers; 0 when none waits.
int32_t prismrow_page_event(int32_t* fields);
// Milliseconds on the page's clock.
double prismrow_page_now();
// Puts `count` rectangles (x, y, width, height) of the RGBA screen on the canvas.
void prismrow_page_present(
    const uint32_t* rgba, int32_t width, int32_t height, const int32_t* rects, int32_t count);
// The main dialog is shown: its title for the page, the desktop's colour (a COLORREF).
void prismrow_page_started(const char* title, int32_t desktop_color);
// The pointer moves the main dialog in the page until the button is released.
void prismrow_page_begin_move();
void prismrow_page_set_clipboard(const char* text);
// What the page holds of the browser's clipboard, allocated with malloc; null for none.
char* prismrow_page_clipboard();
// The program ended with this status.
void prismrow_page_ended(int32_t status);
}
