#include "host/script/Recorder.h"

#include "base/Utf8.h"
#include "host/script/LineReader.h"
#include "host/script/Script.h"
#include "user/winuser.h"

#include <algorithm>

namespace host::script {

namespace {

bool same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

bool is_modifier(UINT vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

}

Recorder::Recorder(std::ostream& out, Clock clock)
    : m_out(out)
    , m_clock(std::move(clock))
{
}

// The host's clock: the desktop's time in the window, the virtual clock headless, so a
// recorded script keeps its own waits.
std::optional<uint64_t> Recorder::HostClock() { return user::ClockNow(); }

void Recorder::start() { m_last_time = clock(); }

void Recorder::input(const user::InputEvent& event)
{
    using Kind = user::InputEvent::Kind;
    if (event.kind != Kind::MouseMove && !(event.kind == Kind::Key && is_modifier(event.vk)))
        m_lone_modifier.reset();
    switch (event.kind) {
    case Kind::MouseMove:
        mouse_move(event.pt);
        break;
    case Kind::MouseButton:
        mouse_button(event);
        break;
    case Kind::MouseWheel:
        // Each turn as the controls get it (the message carries 16 bits): they add
        // fractions of a notch up.
        drop_move_to(event.pt);
        flush();
        write(Wheel { event.pt, static_cast<short>(event.wheel_delta) }, clock());
        break;
    case Kind::Key:
        key(event);
        break;
    case Kind::Char:
        typed(event.ch);
        break;
    }
}

void Recorder::desktop(user::DesktopEvent event)
{
    flush();
    write(Desktop { event }, clock());
}

void Recorder::line(const std::string& command)
{
    flush();
    write(command, clock());
}

// The time up to the end is part of the session: what the last frame showed may have
// changed since the last input (a caret blinking).
void Recorder::finish()
{
    flush();
    // Pressed alone as the program ended, it reached the program (it may have left a menu).
    if (m_lone_modifier)
        flush_lone_modifier();
    wait_until(clock());
    m_out.flush();
}

// The path counts, not only where it ends: a drag follows it, a dropped list selects
// what the pointer passes over. The last move waits for what comes next, which may make it.
void Recorder::mouse_move(POINT to)
{
    flush();
    m_move = to;
    m_move_time = clock();
}

// Only the left and right buttons have script lines; the middle one pastes the
// desktop's primary selection, which a replay does not have.
void Recorder::mouse_button(const user::InputEvent& event)
{
    if (event.button == user::MouseButton::Middle)
        return;
    bool right = event.button == user::MouseButton::Right;
    using Stage = Press::Stage;
    bool continues = m_press && m_press->right == right && same(m_press->at, event.pt);
    if (event.down) {
        drop_move_to(event.pt);
        flush();
        m_press = Press { event.pt, right, m_ctrl, m_shift, Stage::Down, clock() };
        return;
    }
    if (continues && m_press->stage == Stage::Down) {
        m_press->stage = Stage::Clicked;
        return;
    }
    drop_move_to(event.pt);
    flush();
    write(Up { event.pt, right }, clock());
}

void Recorder::key(const user::InputEvent& event)
{
    if (is_modifier(event.vk)) {
        bool& held = event.vk == VK_SHIFT ? m_shift : event.vk == VK_CONTROL ? m_ctrl : m_alt;
        if (event.down && !held)
            m_lone_modifier = HeldKey { KeyCombo { event.vk, m_shift, m_ctrl, m_alt, 0 }, clock() };
        held = event.down;
        if (!event.down && m_lone_modifier && m_lone_modifier->combo.vk == event.vk)
            flush_lone_modifier();
        return;
    }
    if (event.down) {
        // Typed text may go on: held back until the key turns out to be a `key` line.
        flush_move();
        flush_press();
        flush_key();
        m_key = HeldKey { KeyCombo { event.vk, m_shift, m_ctrl, m_alt, 0 }, clock() };
        return;
    }
    if (m_key && m_key->combo.vk == event.vk)
        flush_key();
}

// A character that the held key typed belongs to its `key` line; any other is typed text.
void Recorder::typed(char32_t ch)
{
    if (m_key && !m_key->combo.typed) {
        m_key->combo.typed = ch;
        return;
    }
    flush_move();
    flush_press();
    flush_key();
    add_typed(ch, clock());
}

// Characters typed at one time share a `type` line, up to the longest line a script
// takes; one typed later starts its own, so that the replay types it then (typing shows
// the caret afresh). A `type` line takes no control character (no host types one).
void Recorder::add_typed(char32_t ch, std::optional<uint64_t> time)
{
    if (base::is_control_character(ch))
        return;
    constexpr size_t k_longest_text = k_max_script_line - Type::name.size() - 1;
    if (!m_typed.empty()
        && (time != m_typed_time || m_typed.size() + base::utf8_of(ch).size() > k_longest_text))
        flush_typed();
    if (m_typed.empty())
        m_typed_time = time;
    base::append_utf8(m_typed, ch);
}

// `down`, `up`, `click` and `wheel` move the pointer there first, so a move to the same
// place just before goes without saying.
void Recorder::drop_move_to(POINT to)
{
    if (m_move && same(*m_move, to))
        m_move.reset();
}

void Recorder::flush()
{
    flush_move();
    flush_press();
    flush_key();
    flush_typed();
}

void Recorder::flush_move()
{
    if (m_move)
        write(Move { *m_move }, m_move_time);
    m_move.reset();
}

void Recorder::flush_press()
{
    if (!m_press)
        return;
    Press press = *m_press;
    m_press.reset();
    drop_move_to(press.at);
    flush_move();
    switch (press.stage) {
    case Press::Stage::Down:
        write(Down { press.at, press.right }, press.time);
        break;
    case Press::Stage::Clicked:
        write(Click { press.at, press.right, press.ctrl, press.shift }, press.time);
        break;
    }
}

// As a script's `key` types the key's character only without Ctrl and Alt, the line is
// right when that is what the real key typed (a control character the window system
// makes of the key itself); otherwise the character alone is kept.
void Recorder::flush_key()
{
    if (!m_key)
        return;
    HeldKey held = *m_key;
    m_key.reset();
    auto name = KeyComboName(held.combo);
    auto replayed = name ? ParseKeyCombo(*name) : std::nullopt;
    char32_t replay_types = replayed && !held.combo.ctrl && !held.combo.alt ? replayed->typed : 0;
    char32_t typed = held.combo.typed;
    if (name && (replay_types == typed || base::is_control_character(typed))) {
        flush_typed();
        write(Key { held.combo }, held.time);
        return;
    }
    add_typed(typed, held.time);
}

void Recorder::flush_lone_modifier()
{
    flush();
    m_key = m_lone_modifier;
    m_lone_modifier.reset();
    flush_key();
}

void Recorder::flush_typed()
{
    if (!m_typed.empty())
        write(Type { m_typed }, m_typed_time);
    m_typed.clear();
}

void Recorder::write(const Command& command, std::optional<uint64_t> time)
{
    write(LineOf(command), time);
}

void Recorder::write(const std::string& line, std::optional<uint64_t> time)
{
    wait_until(time);
    m_out << line << "\n";
    m_out.flush();
}

void Recorder::wait_until(std::optional<uint64_t> time)
{
    if (!time || !m_last_time || *time <= *m_last_time)
        return;
    for (uint64_t left = *time - *m_last_time; left > 0;) {
        uint64_t step = std::min(left, static_cast<uint64_t>(k_longest_wait));
        m_out << LineOf(Wait { static_cast<int>(step) }) << "\n";
        left -= step;
    }
    m_last_time = time;
}

}
