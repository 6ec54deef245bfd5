/*
 * Keeps the session's dialog records by window handle: find only looks one up, of makes a missing
 * one with the system font and its base units, and release erases it.
 */
#include "user/internal/DialogState.h"
#include "user/internal/State.h"

#include "user/internal/DialogUnits.h"
#include "user/winuser.h"

#include <memory>
#include <unordered_map>

namespace user {

namespace {

std::unordered_map<HWND, std::unique_ptr<DialogState>>& states() { return session().dialogs; }

}

DialogState* DialogState::find(HWND hwnd)
{
    auto it = states().find(hwnd);
    return it == states().end() ? nullptr : it->second.get();
}

DialogState* DialogState::of(HWND hwnd)
{
    if (auto* state = find(hwnd))
        return state;
    // Only creation demands a live window; a record already there was returned above.
    if (!IsWindow(hwnd))
        return nullptr;
    auto state = std::make_unique<DialogState>();
    state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    state->base_units = FontBaseUnits(state->font);
    return states().emplace(hwnd, std::move(state)).first->second.get();
}

void DialogState::release(HWND hwnd)
{
    auto it = states().find(hwnd);
    if (it == states().end())
        return;
    // Only owned_font is deleted, as font may be a stock object.
    if (it->second->owned_font)
        DeleteObject(it->second->owned_font);
    states().erase(it);
}

}
