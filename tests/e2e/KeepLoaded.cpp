// Preloaded into a program under the leak checker: libraries stay loaded at exit. Mesa's
// drivers, which SDL's Wayland windows always load, keep allocations for the life of
// the process and are unloaded at SDL_Quit; with their globals gone, the leak checker
// would count each such allocation as lost.
extern "C" int dlclose(void*) { return 0; }
