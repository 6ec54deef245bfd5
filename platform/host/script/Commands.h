// The script language as one table: an entry for each command, with its name, how it
// reads its arguments, what it queues on the host that runs it and how a recording
// writes it back. A command is a small struct; `Command` holds any one of them. A new
// command is a new entry here and its name in `Command`, plus its lines in the README
// and the manual.
#pragma once

#include "base/Utf8.h"
#include "host/script/Input.h"
#include "host/script/Keys.h"
#include "host/script/Runner.h"
#include "host/script/internal/Arguments.h"
#include "host/snapshot/Screenshot.h"
#include "host/snapshot/WindowDump.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

namespace host::script {

// A longer turn of the wheel is clamped (it scrolls a list of millions of rows from end
// to end).
constexpr int k_max_wheel_notches = 1000000;
// An hour: a longer wait is a mistake, not a test.
constexpr int k_longest_wait = 3'600'000;

inline std::string Coordinates(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The line that reads back as the command.
template <class C> std::string LineOf(const C& command)
{
    return std::string(C::name) + " " + command.write();
}

// Writes the file when the step runs; a file that cannot be written stops the script.
inline void QueueOutput(Runner& r, const char* what, const std::string& file,
    bool (*write)(const std::string& path, std::string* why))
{
    r.queue([&r, what, file, write] {
        std::string why;
        if (!write(file, &why))
            r.fail("cannot write the " + std::string(what) + " " + file + ": " + why);
    });
}

// move X Y
struct Move {
    static constexpr std::string_view name = "move";
    POINT to {};

    bool read(Arguments& a) { return a.count(2) && a.point(to); }
    void queue(Runner& r) const
    {
        r.queue([to = to] { user::InjectMouseMove(to); });
    }
    std::string write() const { return Coordinates(to); }
};

// down X Y [right], up X Y [right]
template <bool Pressed> struct Button {
    static constexpr std::string_view name = Pressed ? "down" : "up";
    POINT at {};
    bool right = false;

    bool read(Arguments& a) { return a.point(at) && a.flags({ { "right", &right } }); }
    void queue(Runner& r) const
    {
        r.queue([at = at] { user::InjectMouseMove(at); });
        r.queue([at = at, right = right] {
            user::InjectMouseButton(
                right ? user::MouseButton::Right : user::MouseButton::Left, Pressed, at);
        });
    }
    std::string write() const { return Coordinates(at) + (right ? " right" : ""); }
};
using Down = Button<true>;
using Up = Button<false>;

// click X Y [right] [ctrl] [shift]
struct Click {
    static constexpr std::string_view name = "click";
    POINT at {};
    bool right = false;
    bool ctrl = false;
    bool shift = false;

    bool read(Arguments& a)
    {
        return a.point(at)
            && a.flags({ { "right", &right }, { "ctrl", &ctrl }, { "shift", &shift } });
    }
    void queue(Runner& r) const { QueueClick(r, at, right, ctrl, shift); }
    std::string write() const
    {
        return Coordinates(at) + (right ? " right" : "") + (ctrl ? " ctrl" : "")
            + (shift ? " shift" : "");
    }
};

// dblclick X Y: two clicks at one instant, which the window system makes a double click.
struct DoubleClick {
    static constexpr std::string_view name = "dblclick";
    POINT at {};

    bool read(Arguments& a) { return a.count(2) && a.point(at); }
    void queue(Runner& r) const
    {
        QueueClick(r, at);
        QueueClick(r, at);
    }
    std::string write() const { return Coordinates(at); }
};

// drag X1 Y1 X2 Y2: pressed at the first point, moved in four steps, released at the second.
struct Drag {
    static constexpr std::string_view name = "drag";
    POINT from {};
    POINT to {};

    bool read(Arguments& a) { return a.count(4) && a.point(from) && a.point(to); }
    void queue(Runner& r) const
    {
        r.queue([from = from] { user::InjectMouseMove(from); });
        r.queue([from = from] { user::InjectMouseButton(user::MouseButton::Left, true, from); });
        constexpr int k_steps = 4;
        for (int i = 1; i <= k_steps; ++i) {
            POINT p { from.x + (to.x - from.x) * i / k_steps,
                from.y + (to.y - from.y) * i / k_steps };
            r.queue([p] { user::InjectMouseMove(p); });
        }
        r.queue([to = to] { user::InjectMouseButton(user::MouseButton::Left, false, to); });
    }
    std::string write() const { return Coordinates(from) + " " + Coordinates(to); }
};

// wheel X Y N: N notches, a fraction of one too (0.25), as a touchpad turns it; kept in
// the 120ths of a notch that WM_MOUSEWHEEL carries.
struct Wheel {
    static constexpr std::string_view name = "wheel";
    POINT at {};
    int delta = 0;

    bool read(Arguments& a)
    {
        return a.count(3) && a.point(at)
            && a.fraction(delta, WHEEL_DELTA, k_max_wheel_notches, "a number of wheel notches");
    }
    void queue(Runner& r) const { QueueWheel(r, at, delta); }
    // Four decimals tell every 120th apart.
    std::string write() const
    {
        char notches[32];
        std::snprintf(notches, sizeof notches, "%s%d.%04d", delta < 0 ? "-" : "",
            std::abs(delta) / WHEEL_DELTA, std::abs(delta) % WHEEL_DELTA * 10000 / WHEEL_DELTA);
        std::string text = notches;
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        return Coordinates(at) + " " + text;
    }
};

// key COMBO
struct Key {
    static constexpr std::string_view name = "key";
    KeyCombo key;

    bool read(Arguments& a)
    {
        std::string combo;
        if (!a.count(1) || !a.word(combo))
            return false;
        auto parsed = ParseKeyCombo(combo);
        if (!parsed)
            return a.fail("unknown key " + Quoted(combo));
        key = *parsed;
        return true;
    }
    void queue(Runner& r) const { QueueKey(r, key); }
    // A recording writes only keys that have a name.
    std::string write() const { return KeyComboName(key).value_or(""); }
};

// type TEXT: the rest of the line, '#' included.
struct Type {
    static constexpr std::string_view name = "type";
    static constexpr bool reads_rest_of_line = true;
    std::string text; // valid UTF-8

    bool read(Arguments& a)
    {
        return a.text(text) && (!text.empty() || a.fail("type needs the text to type"));
    }
    void queue(Runner& r) const
    {
        for (size_t at = 0; at < text.size(); at = base::utf8_next(text, at))
            r.queue([ch = base::utf8_char_at(text, at).code_point] { TypeCharacter(ch); });
    }
    std::string write() const { return text; }
};

// click-id ID: a click at the centre of the control with that id in the active window.
struct ClickId {
    static constexpr std::string_view name = "click-id";
    int id = 0;

    bool read(Arguments& a)
    {
        uint32_t bits = 0;
        if (!a.count(1) || !a.bits(bits, -1, "a valid control id"))
            return false;
        id = static_cast<int>(bits);
        return true;
    }
    void queue(Runner& r) const
    {
        if (auto centre = ControlCentre(id))
            QueueClick(r, *centre);
        else
            r.fail("no control with id " + std::to_string(id) + " in the active window");
    }
    std::string write() const
    {
        return id >= -1 ? std::to_string(id) : std::to_string(static_cast<uint32_t>(id));
    }
};

// syscommand N: WM_SYSCOMMAND to the active window; with none active, to the one the task
// bar shows last, as its menu does. A recording gets the line, as it is no input.
struct SysCommand {
    static constexpr std::string_view name = "syscommand";
    UINT id = 0;

    bool read(Arguments& a) { return a.count(1) && a.bits(id, 0, "a valid command"); }
    void queue(Runner& r) const
    {
        r.queue([&r, command = *this] {
            r.record(LineOf(command));
            HWND active = GetActiveWindow();
            PostMessage(active ? active : r.last_iconic(), WM_SYSCOMMAND, command.id, 0);
        });
    }
    std::string write() const { return std::to_string(id); }
};

// syscolor INDEX RRGGBB. A recording gets the line, as it is no input.
struct SysColor {
    static constexpr std::string_view name = "syscolor";
    int index = 0;
    COLORREF color = 0;

    bool read(Arguments& a)
    {
        return a.count(2) && a.integer(index, "a system colour index (0 to 24)", 0, 24)
            && a.color(color);
    }
    void queue(Runner& r) const
    {
        r.queue([&r, command = *this] {
            r.record(LineOf(command));
            INT index = command.index;
            COLORREF color = command.color;
            SetSysColors(1, &index, &color);
        });
    }
    std::string write() const
    {
        char rgb[8];
        std::snprintf(
            rgb, sizeof rgb, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
        return std::to_string(index) + " " + rgb;
    }
};

// wait MS: the host's clock runs on, firing every timer due on the way at its time.
struct Wait {
    static constexpr std::string_view name = "wait";
    int ms = 0;

    bool read(Arguments& a)
    {
        return a.count(1)
            && a.integer(ms, "a time in milliseconds (0 to 3600000)", 0, k_longest_wait);
    }
    void queue(Runner& r) const
    {
        r.queue([&r, ms = ms] { r.run_clock(static_cast<uint64_t>(ms)); });
    }
    std::string write() const { return std::to_string(ms); }
};

// screenshot FILE
struct Screenshot {
    static constexpr std::string_view name = "screenshot";
    std::string file;

    bool read(Arguments& a) { return a.count(1) && a.word(file); }
    void queue(Runner& r) const
    {
        QueueOutput(r, "screenshot", file, [](const std::string& path, std::string* why) {
            return WriteScreenshot(user::ComposeScreen(), path, why);
        });
    }
    std::string write() const { return file; }
};

// dump FILE: the window tree as JSON.
struct Dump {
    static constexpr std::string_view name = "dump";
    std::string file;

    bool read(Arguments& a) { return a.count(1) && a.word(file); }
    void queue(Runner& r) const { QueueOutput(r, "dump", file, WriteWindowDump); }
    std::string write() const { return file; }
};

// desktop EVENT: what the desktop does to the application.
struct Desktop {
    static constexpr std::string_view name = "desktop";
    user::DesktopEvent event {};

    bool read(Arguments& a)
    {
        std::string word;
        if (!a.count(1) || !a.word(word))
            return false;
        auto named = user::DesktopEventNamed(word);
        if (!named)
            return a.fail("unknown desktop event " + Quoted(word)
                + " (focus-out, focus-in, close, minimize, restore)");
        event = *named;
        return true;
    }
    void queue(Runner& r) const
    {
        r.queue([event = event] { user::InjectDesktopEvent(event); });
    }
    std::string write() const { return user::DesktopEventName(event); }
};

using Command = std::variant<Move, Down, Up, Click, DoubleClick, Drag, Wheel, Key, Type, ClickId,
    SysCommand, SysColor, Wait, Screenshot, Dump, Desktop>;

}
