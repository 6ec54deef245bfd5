// What the window system and the controls tell of changes (WinEvents), told on to
// clients as ATK signals: objects come and go, focus, states, texts, names, rows.
#pragma once

namespace host::atk {

void StartEvents();
void StopEvents();

}
