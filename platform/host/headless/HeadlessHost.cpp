#include "host/headless/HeadlessHost.h"

#include "gdi/Png.h"
#include "host/headless/WindowDump.h"
#include "host/process/EndSignals.h"
#include "host/process/Printable.h"
#include "user/winuser.h"

#include <algorithm>
#include <iostream>

namespace host {

namespace {

// After this many Esc presses (and restores) without the program ending, input is
// declared over and the modal loops end as on WM_QUIT.
constexpr int k_max_escapes = 64;
// The most notches one WM_MOUSEWHEEL carries: its delta is 16 bits.
constexpr int k_notches_per_message = 0x7FFF / WHEEL_DELTA;

HWND find_control(HWND parent, int id)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id)
            return child;
        if (HWND inner = find_control(child, id))
            return inner;
    }
    return nullptr;
}

bool write_png(const gdi::Bitmap& screen, const std::string& path, std::string* why,
    Links links = Links::Follow)
{
    auto png = gdi::EncodePng(screen);
    if (!png) {
        *why = "nothing was shown";
        return false;
    }
    return WriteOutput(path, *png, why, links);
}

user::MouseButton button_of(bool right)
{
    return right ? user::MouseButton::Right : user::MouseButton::Left;
}

}

HeadlessHost::HeadlessHost(
    std::unique_ptr<ScriptReader> script, std::string screenshot_at_end, Links links)
    : m_script(std::move(script))
    , m_screenshot_at_end(std::move(screenshot_at_end))
    , m_screenshot_links(links)
{
}

// Every command becomes one or more steps, one per wait, so the window system
// processes what each step caused before the next one runs. A running clock stops at
// each deadline, so the timer due then fires before time goes on.
bool HeadlessHost::wait_for_input(std::optional<uint64_t> deadline)
{
    if (EndRequested())
        return false;
    if (m_clock.advance(deadline))
        return true;
    while (m_steps.empty()) {
        if (EndRequested())
            return false;
        if (next_command())
            continue;
        if (!m_script && !m_screenshot_at_end.empty() && m_escapes == 0) {
            // Without a script the opening screen is the picture.
            m_last_frame = user::ComposeScreen();
        }
        // The Esc presses that end the run are the host's, not the session's: a
        // recording ends before them.
        user::SetInputRecorder(nullptr);
        m_recorder = nullptr;
        if (m_escapes++ >= k_max_escapes)
            return false;
        queue_end_of_input();
    }
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
}

bool HeadlessHost::next_command()
{
    if (!m_script || m_script_done)
        return false;
    auto command = m_script->next();
    if (!command) {
        m_script_done = true;
        if (m_script->error())
            fail(*m_script->error());
        return false;
    }
    m_last_line = command->line;
    run_command(*command);
    return true;
}

void HeadlessHost::present(const gdi::Bitmap& screen, const gdi::Region&)
{
    // Frames in the middle of a wait are passed over: an hour of blinking stays cheap.
    if (m_clock.running())
        return;
    if (!m_screenshot_at_end.empty() && (m_script || m_escapes == 0))
        m_last_frame = screen;
}

void HeadlessHost::iconic_changed(HWND hwnd, bool iconic)
{
    std::erase(m_iconic, hwnd);
    if (iconic)
        m_iconic.push_back(hwnd);
}

HWND HeadlessHost::last_iconic()
{
    std::erase_if(m_iconic, [](HWND hwnd) { return !IsIconic(hwnd); });
    return m_iconic.empty() ? nullptr : m_iconic.back();
}

// The minimised window whose place (as it was before) holds the point, the latest first.
HWND HeadlessHost::iconic_at(POINT point)
{
    last_iconic();
    for (auto it = m_iconic.rbegin(); it != m_iconic.rend(); ++it) {
        RECT rect;
        if (GetWindowRect(*it, &rect) && PtInRect(&rect, point))
            return *it;
    }
    return nullptr;
}

bool HeadlessHost::finish()
{
    report_unrun();
    if (m_screenshot_at_end.empty())
        return true;
    std::string why;
    if (write_png(m_last_frame, m_screenshot_at_end, &why, m_screenshot_links))
        return true;
    std::cerr << Printable("prismrow: cannot write the screenshot " + m_screenshot_at_end + ": "
        + why) << "\n";
    return false;
}

// The program ended before the script did: its status stands, but the lines it left
// are named.
void HeadlessHost::report_unrun()
{
    if (!m_script || m_script_done || m_error)
        return;
    int left = m_script->commands_left();
    if (left == 0)
        return;
    std::string where = m_script->file() + ":" + std::to_string(m_last_line);
    std::cerr << Printable(where + ": the program ended here; " + std::to_string(left)
        + (left == 1 ? " more command was" : " more commands were") + " not run")
              << "\n";
}

void HeadlessHost::fail(const ScriptCommand& command, const std::string& message)
{
    fail({ m_script->file(), command.line, message });
}

void HeadlessHost::fail(const ScriptError& error)
{
    m_error = error;
    std::cerr << m_error->to_string() << "\n";
    m_script_done = true;
    m_steps.clear();
}

void HeadlessHost::run_command(const ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Move:
        m_steps.push_back([to = c.to] { user::InjectMouseMove(to); });
        break;
    case Kind::Down:
    case Kind::Up:
        m_steps.push_back([to = c.to] { user::InjectMouseMove(to); });
        m_steps.push_back(
            [c] { user::InjectMouseButton(button_of(c.right), c.kind == Kind::Down, c.to); });
        break;
    case Kind::Click:
        queue_click(c.to, c.right, c.ctrl, c.shift);
        break;
    case Kind::DoubleClick:
        // Two clicks at one instant: the window system makes the second a double click.
        queue_click(c.to, false, false, false);
        queue_click(c.to, false, false, false);
        break;
    case Kind::Drag: {
        m_steps.push_back([from = c.from] { user::InjectMouseMove(from); });
        m_steps.push_back(
            [from = c.from] { user::InjectMouseButton(user::MouseButton::Left, true, from); });
        constexpr int k_steps = 4;
        for (int i = 1; i <= k_steps; ++i) {
            POINT p { c.from.x + (c.to.x - c.from.x) * i / k_steps,
                c.from.y + (c.to.y - c.from.y) * i / k_steps };
            m_steps.push_back([p] { user::InjectMouseMove(p); });
        }
        m_steps.push_back(
            [to = c.to] { user::InjectMouseButton(user::MouseButton::Left, false, to); });
        break;
    }
    case Kind::Wheel:
        queue_wheel(c.to, c.amount);
        break;
    case Kind::Key:
        queue_key(c.key);
        break;
    case Kind::Type:
        for (char ch : c.text)
            m_steps.push_back([ch] { user::InjectChar(static_cast<unsigned char>(ch)); });
        break;
    case Kind::ClickId: {
        HWND control = find_control(GetActiveWindow(), c.amount);
        RECT rect;
        if (!control || !GetWindowRect(control, &rect)) {
            fail(c, "no control with id " + std::to_string(c.amount) + " in the active window");
            break;
        }
        queue_click(
            { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 }, false, false, false);
        break;
    }
    case Kind::SysCommand:
        // With nothing active the task bar's menu sends it to the window it shows last.
        m_steps.push_back([this, id = static_cast<UINT>(c.amount)] {
            if (m_recorder)
                m_recorder->line("syscommand " + std::to_string(id));
            HWND active = GetActiveWindow();
            PostMessage(active ? active : last_iconic(), WM_SYSCOMMAND, id, 0);
        });
        break;
    case Kind::SysColor:
        m_steps.push_back([this, c] {
            if (m_recorder)
                m_recorder->line(SysColorLine(c.amount, c.color));
            INT index = c.amount;
            COLORREF color = c.color;
            SetSysColors(1, &index, &color);
        });
        break;
    case Kind::Screenshot:
        m_steps.push_back([this, c] {
            std::string why;
            if (!write_png(user::ComposeScreen(), c.text, &why))
                fail(c, "cannot write the screenshot " + c.text + ": " + why);
        });
        break;
    case Kind::Dump:
        m_steps.push_back([this, c] {
            std::string why;
            if (!WriteWindowDump(c.text, &why))
                fail(c, "cannot write the dump " + c.text + ": " + why);
        });
        break;
    case Kind::Wait:
        m_steps.push_back([this, ms = c.amount] { m_clock.run_for(static_cast<uint64_t>(ms)); });
        break;
    case Kind::Desktop:
        m_steps.push_back([event = c.desktop] { user::InjectDesktopEvent(event); });
        break;
    }
}

// A click where a minimised window would be restores it, as its task bar button does.
void HeadlessHost::queue_click(POINT at, bool right, bool ctrl, bool shift)
{
    if (HWND iconic = iconic_at(at)) {
        m_steps.push_back([iconic] { PostMessage(iconic, WM_SYSCOMMAND, SC_RESTORE, 0); });
        return;
    }
    if (ctrl)
        m_steps.push_back([] { user::InjectKey(VK_CONTROL, true); });
    if (shift)
        m_steps.push_back([] { user::InjectKey(VK_SHIFT, true); });
    m_steps.push_back([at] { user::InjectMouseMove(at); });
    m_steps.push_back([at, right] { user::InjectMouseButton(button_of(right), true, at); });
    m_steps.push_back([at, right] { user::InjectMouseButton(button_of(right), false, at); });
    if (shift)
        m_steps.push_back([] { user::InjectKey(VK_SHIFT, false); });
    if (ctrl)
        m_steps.push_back([] { user::InjectKey(VK_CONTROL, false); });
}

// A key press as a keyboard makes it: modifiers down, the key down (with the character
// it types, when it types one without Ctrl or Alt), the key up, modifiers up.
void HeadlessHost::queue_key(const KeyCombo& key)
{
    const std::pair<bool, UINT> modifiers[]
        = { { key.ctrl, VK_CONTROL }, { key.alt, VK_MENU }, { key.shift, VK_SHIFT } };
    for (const auto& [held, vk] : modifiers)
        if (held)
            m_steps.push_back([vk = vk] { user::InjectKey(vk, true); });
    m_steps.push_back([vk = key.vk] { user::InjectKey(vk, true); });
    if (key.typed && !key.ctrl && !key.alt)
        m_steps.push_back([ch = key.typed] { user::InjectChar(static_cast<unsigned char>(ch)); });
    m_steps.push_back([vk = key.vk] { user::InjectKey(vk, false); });
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        if (it->first)
            m_steps.push_back([vk = it->second] { user::InjectKey(vk, false); });
}

// A long turn goes as several messages, each as far as its delta reaches.
void HeadlessHost::queue_wheel(POINT at, int notches)
{
    m_steps.push_back([at] { user::InjectMouseMove(at); });
    do {
        int part = std::clamp(notches, -k_notches_per_message, k_notches_per_message);
        notches -= part;
        m_steps.push_back([at, part] { user::InjectMouseWheel(at, part * WHEEL_DELTA); });
    } while (notches != 0);
}

// The script is over: the desktop's focus and minimised windows come back first (keys
// reach nothing otherwise), so that Esc then ends the dialogs innermost first.
void HeadlessHost::queue_end_of_input()
{
    m_steps.push_back([] { user::InjectDesktopEvent(user::DesktopEvent::FocusGained); });
    if (HWND iconic = last_iconic())
        m_steps.push_back([iconic] { PostMessage(iconic, WM_SYSCOMMAND, SC_RESTORE, 0); });
    else
        queue_key(KeyCombo { VK_ESCAPE });
}

}
