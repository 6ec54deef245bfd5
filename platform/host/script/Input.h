// The input that a script's commands queue, step by step as a mouse and a keyboard
// make it.
#pragma once

#include "host/script/Keys.h"
#include "host/script/Runner.h"

#include <optional>
#include <string>

namespace host::script {

// Presses and releases a button there, with Ctrl and Shift held around it; where a
// minimised window would be, restores it instead, as its task bar button does.
void QueueClick(Runner&, POINT at, bool right = false, bool ctrl = false, bool shift = false);
// Modifiers down, the key down (with the character it types, when it types one without
// Ctrl or Alt), the key up, modifiers up.
void QueueKey(Runner&, const KeyCombo&);
// One character of a `type` line. Assistive technology hears every key first, the
// character as the key that types it; a key it consumes goes no further.
void TypeCharacter(char32_t character);
// Moves there, then turns the wheel by `delta` (WHEEL_DELTA a notch) in as many messages
// as their 16-bit delta needs.
void QueueWheel(Runner&, POINT at, int delta);
// Restores a minimised window as its task bar button does; `click` is the line that did.
void QueueRestore(Runner&, HWND iconic, const std::string& click = {});
// The centre of the control with that id in the active window, on the screen.
std::optional<POINT> ControlCentre(int id);

}
