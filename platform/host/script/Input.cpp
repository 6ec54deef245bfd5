#include "host/script/Input.h"

#include "host/script/Commands.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace host::script {

namespace {

// The most one WM_MOUSEWHEEL carries, in whole notches: its delta is 16 bits.
constexpr int k_delta_per_message = 0x7FFF / WHEEL_DELTA * WHEEL_DELTA;

user::MouseButton button_of(bool right)
{
    return right ? user::MouseButton::Right : user::MouseButton::Left;
}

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

}

void QueueClick(Runner& runner, POINT at, bool right, bool ctrl, bool shift)
{
    if (HWND iconic = runner.iconic_at(at)) {
        QueueRestore(runner, iconic, LineOf(Click { at, right, ctrl, shift }));
        return;
    }
    if (ctrl)
        runner.queue([] { user::InjectKey(VK_CONTROL, true); });
    if (shift)
        runner.queue([] { user::InjectKey(VK_SHIFT, true); });
    runner.queue([at] { user::InjectMouseMove(at); });
    runner.queue([at, right] { user::InjectMouseButton(button_of(right), true, at); });
    runner.queue([at, right] { user::InjectMouseButton(button_of(right), false, at); });
    if (shift)
        runner.queue([] { user::InjectKey(VK_SHIFT, false); });
    if (ctrl)
        runner.queue([] { user::InjectKey(VK_CONTROL, false); });
}

void QueueKey(Runner& runner, const KeyCombo& key)
{
    const std::pair<bool, UINT> modifiers[]
        = { { key.ctrl, VK_CONTROL }, { key.alt, VK_MENU }, { key.shift, VK_SHIFT } };
    for (const auto& [held, vk] : modifiers)
        if (held)
            runner.queue([vk = vk] { user::InjectKey(vk, true); });
    runner.queue([vk = key.vk] { user::InjectKey(vk, true); });
    if (key.typed && !key.ctrl && !key.alt)
        runner.queue([ch = key.typed] { user::InjectChar(ch); });
    runner.queue([vk = key.vk] { user::InjectKey(vk, false); });
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        if (it->first)
            runner.queue([vk = it->second] { user::InjectKey(vk, false); });
}

void QueueWheel(Runner& runner, POINT at, int delta)
{
    runner.queue([at] { user::InjectMouseMove(at); });
    do {
        int part = std::clamp(delta, -k_delta_per_message, k_delta_per_message);
        delta -= part;
        runner.queue([at, part] { user::InjectMouseWheel(at, part); });
    } while (delta != 0);
}

// Only a window still minimised when the step runs is restored: a second click on its
// place (a double click) finds it restored by the first. A recording gets the click that
// restored it, which reached the task bar and not the window system.
void QueueRestore(Runner& runner, HWND iconic, const std::string& click)
{
    runner.queue([&runner, iconic, click] {
        if (!IsIconic(iconic))
            return;
        if (!click.empty())
            runner.record(click);
        PostMessage(iconic, WM_SYSCOMMAND, SC_RESTORE, 0);
    });
}

std::optional<POINT> ControlCentre(int id)
{
    HWND control = find_control(GetActiveWindow(), id);
    RECT rect;
    if (!control || !GetWindowRect(control, &rect))
        return std::nullopt;
    return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

}
