#include "host/script/Input.h"

#include "host/script/Commands.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <algorithm>
#include <iterator>
#include <memory>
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

// A key reaches the window system unless assistive technology consumes it; a press it
// consumes takes its character (`taken` tells the character's step) with it.
void press(UINT vk, bool down, char32_t typed = 0, bool* taken = nullptr)
{
    user::Host* host = user::GetHost();
    bool consumed = host && host->key_consumed(vk, down, typed);
    if (taken)
        *taken = consumed;
    if (!consumed && vk)
        user::InjectKey(vk, down);
}

void queue_press(Runner& runner, UINT vk, bool down)
{
    runner.queue([vk, down] { press(vk, down); });
}

}

void QueueClick(Runner& runner, POINT at, bool right, bool ctrl, bool shift)
{
    if (HWND iconic = runner.iconic_at(at)) {
        QueueRestore(runner, iconic, LineOf(Click { at, right, ctrl, shift }));
        return;
    }
    if (ctrl)
        queue_press(runner, VK_CONTROL, true);
    if (shift)
        queue_press(runner, VK_SHIFT, true);
    runner.queue([at] { user::InjectMouseMove(at); });
    runner.queue([at, right] { user::InjectMouseButton(button_of(right), true, at); });
    runner.queue([at, right] { user::InjectMouseButton(button_of(right), false, at); });
    if (shift)
        queue_press(runner, VK_SHIFT, false);
    if (ctrl)
        queue_press(runner, VK_CONTROL, false);
}

void QueueKey(Runner& runner, const KeyCombo& key)
{
    const std::pair<bool, UINT> modifiers[]
        = { { key.ctrl, VK_CONTROL }, { key.alt, VK_MENU }, { key.shift, VK_SHIFT } };
    for (const auto& [held, vk] : modifiers)
        if (held)
            queue_press(runner, vk, true);
    bool types = key.typed && !key.ctrl && !key.alt;
    auto taken = std::make_shared<bool>(false);
    runner.queue([vk = key.vk, ch = key.typed, taken] { press(vk, true, ch, taken.get()); });
    if (types)
        runner.queue([ch = key.typed, taken] {
            if (!*taken)
                user::InjectChar(ch);
        });
    runner.queue([vk = key.vk, ch = key.typed] { press(vk, false, ch); });
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        if (it->first)
            queue_press(runner, it->second, false);
}

void TypeCharacter(char32_t character)
{
    bool taken = false;
    press(0, true, character, &taken);
    press(0, false, character);
    if (!taken)
        user::InjectChar(character);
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
