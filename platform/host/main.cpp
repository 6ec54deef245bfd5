#include "host/Startup.h"

int main(int argc, char** argv) { return host::Run(argc, argv); }

#if defined(__SANITIZE_ADDRESS__)
// The desktop's D-Bus library, which SDL's video subsystem loads, keeps allocations for
// the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
