// The WinEvent hooks: who listens for accessibility events, and telling them.
#include "user/WinEvents.h"

#include "user/internal/State.h"
#include "user/winuser.h"

#include <algorithm>
#include <vector>

namespace {

using Hook = user::WinEventHook;

std::vector<Hook>& hooks() { return user::session().win_event_hooks; }

}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    // The list lives in the session, so this empty check comes before the copy below is paid for.
    if (hooks().empty())
        return;
    // A hook may unhook itself or another one while it is told.
    std::vector<Hook> told = hooks();
    for (const Hook& hook : told) {
        // Both ends of the range count: a hook set for 0x8000 to 0x8005 hears EVENT_OBJECT_FOCUS
        // (0x8005) but not EVENT_OBJECT_SELECTION (0x8006).
        if (event < hook.first || event > hook.last)
            continue;
        // The copy still holds hooks that an earlier callback removed, so the id is looked up in
        // the live list before each call. A hook set during the round is not in the copy and first
        // hears the next event.
        bool still_set = std::any_of(hooks().begin(), hooks().end(),
            [&](const Hook& current) { return current.id == hook.id; });
        if (still_set)
            hook.proc(reinterpret_cast<HWINEVENTHOOK>(hook.id), event, hwnd, idObject, idChild, 1,
                static_cast<DWORD>(GetMessageTime()));
    }
}

HWINEVENTHOOK SetWinEventHook(
    DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC proc, DWORD, DWORD, DWORD)
{
    if (!proc || eventMin > eventMax)
        return nullptr;
    // The handle is a running number and not a pointer, so a handle kept after unhooking does not
    // match a hook set later.
    uintptr_t id = user::session().next_win_event_hook++;
    hooks().push_back({ id, eventMin, eventMax, proc });
    return reinterpret_cast<HWINEVENTHOOK>(id);
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook)
{
    auto& all = hooks();
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Unhooking the same handle twice finds nothing the second time and gives FALSE.
        if (it->id == reinterpret_cast<uintptr_t>(hook)) {
            all.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
