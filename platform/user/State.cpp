// Ending the window system's session. Everything goes the way the program would take it
// down itself, so window procedures and the class library let go of their objects.
#include "user/internal/State.h"

#include "gdi/SysColors.h"

#include <vector>

namespace user {

namespace {

// Window procedures may destroy other windows while they go; a window that survives
// its DestroyWindow (none should) does not hold the reset up.
void destroy_windows()
{
    for (std::vector<HWND> left = desktop().top_levels; !left.empty();
         left = desktop().top_levels) {
        for (HWND hwnd : left)
            DestroyWindow(hwnd);
        if (desktop().top_levels == left)
            break;
    }
}

void destroy_menus()
{
    std::vector<HMENU> left;
    state().menus.for_each(
        [&](uintptr_t handle, const Menu&) { left.push_back(reinterpret_cast<HMENU>(handle)); });
    // A menu that went with the one it belongs to is already invalid: DestroyMenu fails.
    for (HMENU menu : left)
        DestroyMenu(menu);
}

// What is still out once every window has gone: DCs of the screen.
void release_dcs()
{
    std::vector<DcRecord> left = session().dcs;
    for (const DcRecord& dc : left)
        close_dc(dc.hdc);
}

}

}

user::State& user::first_use_state()
{
    g_state = new State;
    return *g_state;
}

// The hosts' hooks go first: what the ending session does must not reach them (the host
// may be gone already), and the spy does not log the windows' destruction.
void user::ResetWindowSystem()
{
    SetHost(nullptr);
    SetInputRecorder(nullptr);
    SetMessageSpy({});
    CloseClipboard();
    destroy_windows();
    destroy_menus();
    release_dcs();
    gdi::ResetSysColors();
    session() = Session {};
}
