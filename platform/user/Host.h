// What the window system needs from the screen it runs on (the headless host for tests
// and scripts, the SDL2 window for people), and how input reaches it. The same code
// path serves both: modal loops ask the host for input only when the queue is empty.
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"
#include "gdi/Region.h"

#include <deque>
#include <functional>
#include <string>

namespace user {

class Host {
public:
    virtual ~Host() = default;

    // Called by GetMessage when nothing is queued, nothing needs painting and the screen
    // has been presented. Injects input (the functions below) and returns true; returns
    // false when no input will ever come again, and GetMessage then answers as for WM_QUIT.
    virtual bool wait_for_input() = 0;

    // The composed screen and what changed in it since the last call.
    virtual void present(const gdi::Bitmap& screen, const gdi::Region& dirty) = 0;

    // The desktop's clipboard, in code page 1252.
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() = 0;

    // A top-level window was minimised or restored (SC_MINIMIZE / SC_RESTORE).
    virtual void iconic_changed(HWND, bool /*iconic*/) { }
};

void SetHost(Host*);
Host* GetHost();

// A host that runs queued steps, one per wait, and then reports that input has ended.
// Unit tests use it to put input into modal loops.
class QueuedInputHost : public Host {
public:
    void add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    bool wait_for_input() override;
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override { m_clipboard = text; }
    std::string clipboard_text() override { return m_clipboard; }
    int presents() const { return m_presents; }

private:
    std::deque<std::function<void()>> m_steps;
    std::string m_clipboard;
    int m_presents = 0;
};

enum class MouseButton { Left, Right, Middle };

// Input as the hardware gives it, in screen pixels. Each posts the message Windows would
// to the window under the cursor (or with the capture) or to the focus window.
void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton, bool down, POINT screen, bool double_click = false);
void InjectMouseWheel(POINT screen, int delta);
void InjectKey(UINT vk, bool down, bool repeat = false);
void InjectChar(unsigned char cp1252);

// Composes the visible top-level windows in z-order into the screen bitmap; `dirty`
// receives what changed since the last composition.
const gdi::Bitmap& ComposeScreen(gdi::Region* dirty = nullptr);
SIZE ScreenSize();

// Every message sent or posted passes here first (the --spy log).
struct MessageEvent {
    bool posted;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
void SetMessageSpy(std::function<void(const MessageEvent&)> spy);
// "WM_PAINT", "LVM_GETITEM", ... or nullptr for a number without a name.
const char* MessageName(UINT message);

}
