// The process start-up: options, the host, then the program's own entry routine.
#pragma once

namespace host {

// Returns the process exit status: the program's, or 2 for a bad option or script.
int Run(int argc, char** argv);

}
