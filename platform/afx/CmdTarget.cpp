// Message-map lookup. Plain window messages go through a small cache keyed by the class's
// table and the message, so an unhandled message does not walk every table each time;
// the tables are static and never change, so the cache never goes stale.
#include "afx/CmdTarget.h"

#include <array>

namespace {

bool is_command_or_notify(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY;
}

bool is_reflected_command_or_notify(UINT message)
{
    return message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
}

bool matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id)
{
    if (entry.nMessage != message)
        return false;
    if (is_command_or_notify(message))
        return entry.nCode == code && entry.nID <= id && id <= entry.nLastID;
    if (is_reflected_command_or_notify(message))
        return entry.nCode == code;
    return true;
}

const AFX_MSGMAP_ENTRY* walk_maps(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry && entry->nMessage; ++entry) {
            if (matches(*entry, message, code, id))
                return entry;
        }
    }
    return nullptr;
}

struct CacheLine {
    const AFX_MSGMAP* map = nullptr;
    UINT message = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
};

std::array<CacheLine, 512> g_cache;

const AFX_MSGMAP_ENTRY* cached_lookup(const AFX_MSGMAP* map, UINT message)
{
    size_t index = (message ^ (reinterpret_cast<uintptr_t>(map) >> 4)) & (g_cache.size() - 1);
    CacheLine& line = g_cache[index];
    if (line.map != map || line.message != message)
        line = { map, message, walk_maps(map, message, 0, 0) };
    return line.entry;
}

}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr } };
    static const AFX_MSGMAP map = { nullptr, entries };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    if (is_command_or_notify(nMessage) || is_reflected_command_or_notify(nMessage))
        return walk_maps(GetMessageMap(), nMessage, nCode, nID);
    return cached_lookup(GetMessageMap(), nMessage);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    (void)pExtra;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        *pHandlerInfo = { this, entry };
        return TRUE;
    }
    entry->pfnCall(this, MAKEWPARAM(nID, nCode), 0);
    return TRUE;
}
