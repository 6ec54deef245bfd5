// The desktop's events become the window system's input: the host sleeps on the
// display until one comes, then injects it (mouse, keys as virtual keys, typed text).
#include "host/sdl/SdlHost.h"

#include "base/Utf8.h"
#include "host/atk/Bridge.h"
#include "host/sdl/internal/DisplayConnection.h"
#include "host/sdl/internal/SdlKeys.h"
#include "host/sdl/internal/X11Desktop.h"
#include "user/winuser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace host {

namespace {

std::optional<user::MouseButton> button_of(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return user::MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return user::MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return user::MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// X's state is the one before the key: a modifier's own bit is not set yet as it goes
// down, and still set as it comes up.
unsigned x_state_of(Uint16 mod, UINT vk, bool press)
{
    const std::pair<UINT, unsigned> own[] = { { VK_SHIFT, atk::kShiftMask },
        { VK_CONTROL, atk::kControlMask }, { VK_MENU, atk::kMod1Mask } };
    const std::pair<Uint16, unsigned> bits[] = { { KMOD_SHIFT, atk::kShiftMask },
        { KMOD_CAPS, atk::kLockMask }, { KMOD_CTRL, atk::kControlMask },
        { KMOD_ALT, atk::kMod1Mask }, { KMOD_NUM, atk::kMod2Mask } };
    unsigned state = 0;
    for (const auto& [sdl, x] : bits)
        if (mod & sdl)
            state |= x;
    for (const auto& [modifier, x] : own)
        if (vk == modifier)
            state = press ? state & ~x : state | x;
    return state;
}

}

// Sleeps until input comes or the window system's next timer is due.
bool SdlHost::wait_for_input(std::optional<uint64_t> deadline)
{
    while (!input_ended()) {
        // X's own account of a key is asked for only while a client listens to keys.
        bool details = m_x11 && m_accessibility && m_accessibility->hears_keys();
        if (details != m_x_key_details) {
            m_x_key_details = details;
            SDL_EventState(SDL_SYSWMEVENT, details ? SDL_ENABLE : SDL_DISABLE);
        }
        SDL_Event event;
        if (SDL_PollEvent(&event)) {
            auto taken = std::chrono::steady_clock::now();
            if (handle(event)) {
                note_input(event, taken);
                return true;
            }
            continue;
        }
        if (deadline && now() >= *deadline)
            return true;
        if (!input_ended() && wait_for_desktop(deadline))
            return true;
    }
    return false;
}

// SDL's events come only from the display's connection: the host sleeps on it itself
// (SDL_PollEvent then takes what came), and on the accessibility bridge's descriptors
// with it. A held key's repeats are SDL's own on Wayland, timed while it pumps events:
// the sleep is kept short meanwhile. True when a client's request became input.
bool SdlHost::wait_for_desktop(std::optional<uint64_t> deadline)
{
    int timeout_ms = -1;
    if (deadline) {
        uint64_t left = *deadline - std::min(now(), *deadline);
        timeout_ms = static_cast<int>(std::min<uint64_t>(left, INT32_MAX));
    }
    if (!m_connection) {
        if (deadline)
            SDL_WaitEventTimeout(nullptr, timeout_ms);
        else if (SDL_WaitEvent(nullptr) == 0)
            m_quit = true;
        return false;
    }
    constexpr int kRepeatCheckMs = 10;
    if (!m_x11 && m_held_key != SDL_SCANCODE_UNKNOWN
        && (timeout_ms < 0 || timeout_ms > kRepeatCheckMs))
        timeout_ms = kRepeatCheckMs;
    std::vector<pollfd> fds;
    if (m_accessibility)
        m_accessibility->prepare_wait(fds, timeout_ms);
    m_connection->wait_for_events(fds, timeout_ms);
    return m_accessibility && m_accessibility->finish_wait(fds);
}

// One desktop event; true when it became input for the window system.
bool SdlHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // A signal (SIGINT, SIGTERM) asks this, or SDL's Wayland driver when the
        // compositor went away: every loop ends as on WM_QUIT.
        m_quit = true;
        return false;
    case SDL_WINDOWEVENT:
        return m_window && event.window.windowID == SDL_GetWindowID(m_window)
            && handle_window_event(event.window);
    case SDL_MOUSEMOTION:
        user::InjectMouseMove(screen_point(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        auto button = button_of(event.button.button);
        if (!button)
            return false;
        // The window system tells double clicks by its own time and distance.
        user::InjectMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN,
            screen_point(event.button.x, event.button.y));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float turns = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                      : event.wheel.preciseY;
        int delta = static_cast<int>(std::lround(turns * WHEEL_DELTA));
        if (delta == 0)
            return false;
        user::InjectMouseWheel(screen_point(event.wheel.mouseX, event.wheel.mouseY), delta);
        return true;
    }
    case SDL_SYSWMEVENT:
        m_x_key = event.syswm.msg ? X11Desktop::KeyOf(*event.syswm.msg) : std::nullopt;
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return !consumed_by_assistive_technology(event.key) && handle_key(event.key);
    case SDL_TEXTINPUT:
        return !std::exchange(m_drop_text, false) && handle_text(event.text);
    case SDL_KEYMAPCHANGED:
        if (m_connection)
            m_connection->keymap_changed();
        return false;
    default:
        return false;
    }
}

// Assistive technology hears every key first, as the server told it where SDL passed
// that on; a key it consumes goes no further, nor the text it types.
bool SdlHost::consumed_by_assistive_technology(const SDL_KeyboardEvent& key)
{
    std::optional<atk::KeyEvent> told = std::exchange(m_x_key, std::nullopt);
    m_drop_text = false;
    if (!m_accessibility || !m_accessibility->hears_keys())
        return false;
    bool press = key.type == SDL_KEYDOWN;
    if (!told || told->press != press) {
        bool altgr = m_connection ? m_connection->right_alt_is_altgr() : true;
        UINT vk = VirtualKeyFromSdl(key.keysym, altgr);
        bool keypad = key.keysym.scancode >= SDL_SCANCODE_KP_DIVIDE
            && key.keysym.scancode <= SDL_SCANCODE_KP_PERIOD;
        told = atk::KeyEventOf(
            vk, press, 0, x_state_of(key.keysym.mod, vk, press), key.timestamp, keypad);
    }
    if (!m_accessibility->offer_key(*told))
        return false;
    m_drop_text = press;
    return true;
}

bool SdlHost::handle_key(const SDL_KeyboardEvent& key)
{
    bool altgr = m_connection ? m_connection->right_alt_is_altgr() : true;
    if (key.type == SDL_KEYDOWN)
        m_held_key = key.keysym.scancode;
    else if (key.keysym.scancode == m_held_key)
        m_held_key = SDL_SCANCODE_UNKNOWN;
    SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
    m_ctrl_down = mod & KMOD_CTRL;
    m_alt_down = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !altgr);
    UINT vk = VirtualKeyFromSdl(key.keysym, altgr);
    if (!vk)
        return false;
    user::InjectKey(vk, key.type == SDL_KEYDOWN, key.repeat != 0);
    return true;
}

// Typed text never counts while Ctrl or Alt is held: those keys are accelerators and
// mnemonics. AltGr composes characters and passes.
bool SdlHost::handle_text(const SDL_TextInputEvent& text)
{
    if (m_ctrl_down || m_alt_down)
        return false;
    std::string_view typed(text.text);
    for (size_t at = 0; at < typed.size(); at = base::utf8_next(typed, at))
        if (base::Utf8Char c = base::utf8_char_at(typed, at); c.valid)
            user::InjectChar(c.code_point);
    return !typed.empty();
}

void SdlHost::note_input(const SDL_Event& event, std::chrono::steady_clock::time_point taken)
{
    if (!m_frame_times || m_input_kind)
        return;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        m_input_kind = "motion";
        break;
    case SDL_MOUSEBUTTONDOWN:
        m_input_kind = "mousedown";
        break;
    case SDL_MOUSEBUTTONUP:
        m_input_kind = "mouseup";
        break;
    case SDL_MOUSEWHEEL:
        m_input_kind = "wheel";
        break;
    case SDL_KEYDOWN:
        m_input_kind = "keydown";
        break;
    case SDL_KEYUP:
        m_input_kind = "keyup";
        break;
    case SDL_TEXTINPUT:
        m_input_kind = "text";
        break;
    default:
        m_input_kind = "window";
        break;
    }
    m_input_taken = taken;
}

}
