// --record: writes the input that reaches the window system as script lines, so that
// `prismrow --script FILE` replays the session headless to the same pixels. Every
// pointer move is kept but one that the next line makes (a click there); a press and
// release in one place is a click (two in a row are a double click again in the replay,
// which tells them by time and place as the window did); the wheel is written as the
// controls got it, in fractions of a notch too; a key pressed and released is a `key`
// line when the script's key types what the real one typed, else its character goes into
// a `type` line; modifiers are written only with the keys and clicks they modify. Time
// between events becomes `wait` lines on the host's clock.
#pragma once

#include "host/script/Commands.h"
#include "host/script/Keys.h"
#include "user/Host.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace host::script {

class Recorder : public user::InputRecorder {
public:
    // Milliseconds for `wait` lines; a clock that answers nothing records no time.
    using Clock = std::function<std::optional<uint64_t>()>;
    explicit Recorder(std::ostream& out, Clock clock = HostClock);
    static std::optional<uint64_t> HostClock();

    // The session's time starts now (the host and its clock are in place).
    void start();

    void input(const user::InputEvent&) override;
    void desktop(user::DesktopEvent) override;
    // A script command that is no input, in the order it came.
    void line(const std::string& command);
    // Writes what is still held back (the last move, a press, a key, typed text); call
    // when the program has ended.
    void finish();

private:
    struct Press {
        POINT at;
        bool right;
        bool ctrl;
        bool shift;
        enum class Stage { Down, Clicked } stage;
        std::optional<uint64_t> time;
    };
    struct HeldKey {
        KeyCombo combo; // `typed`: what the key really typed
        std::optional<uint64_t> time;
    };

    void mouse_move(POINT at);
    void mouse_button(const user::InputEvent&);
    void key(const user::InputEvent&);
    void typed(char32_t ch);
    void add_typed(char32_t ch, std::optional<uint64_t> time);
    void drop_move_to(POINT to);
    void flush();
    void flush_move();
    void flush_press();
    void flush_key();
    void flush_typed();
    void flush_lone_modifier();
    void write(const Command&, std::optional<uint64_t> time);
    void write(const std::string& line, std::optional<uint64_t> time);
    void wait_until(std::optional<uint64_t> time);
    std::optional<uint64_t> clock() const { return m_clock(); }

    std::ostream& m_out;
    Clock m_clock;
    std::optional<uint64_t> m_last_time;
    std::optional<POINT> m_move;
    std::optional<uint64_t> m_move_time;
    std::optional<Press> m_press;
    std::optional<HeldKey> m_key;
    std::string m_typed; // UTF-8
    std::optional<uint64_t> m_typed_time;
    bool m_shift = false;
    bool m_ctrl = false;
    bool m_alt = false;
    // A modifier pressed with nothing else meanwhile is a key of its own.
    std::optional<HeldKey> m_lone_modifier;
};

}
