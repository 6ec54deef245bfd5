// What the window system and the controls tell of changes (WinEvents), told on to
// clients as ATK signals: objects come and go, focus, states, texts, names, rows.
#pragma once

namespace host::atk {

void StartEvents();
void StopEvents();
// Rows inserted or deleted one after another are told as one change, and a row's new
// cell texts once per cell, when the host is about to wait (after the frame that shows
// them) or before any other event.
void FlushEvents();
// The desktop's focus left the program or came back to it.
void DesktopFocus(bool gained);
// The bridge found its first client (or a first one again): it tells that client, once
// the bridge is ready to (TellArrivedClients, before the host waits), the active window
// and its focus.
void ClientsArrived();
void TellArrivedClients();

}
