// The signals that ask the program to end: SIGINT, SIGTERM and SIGHUP (the terminal
// closed). The hosts end every loop as on WM_QUIT, so dialogs end and every record is
// freed. A write to a closed pipe fails as a write error instead of killing the process.
#pragma once

namespace host {

// For the headless host: the signals set a flag it looks at each time it waits.
void InstallEndSignals();
// For the window host, whose SDL turns SIGINT and SIGTERM into its quit event: SIGHUP
// is passed on as SIGTERM.
void ForwardHangUp();
// A signal has asked the program to end (headless).
bool EndRequested();
// Readable from the moment a signal asks the program to end, so that a host sleeping
// on its input wakes up; -1 when there is none.
int EndSignalDescriptor();

}
