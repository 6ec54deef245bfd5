// Message-map lookup. Every lookup goes through a small cache keyed by the class's table,
// the message, the code and the id, so an unhandled message does not walk every table each time;
// the tables are static and never change, so the cache never goes stale.
#include "afx/CmdTarget.h"

#include <array>

namespace {

bool is_command_or_notify(UINT message) { return message == WM_COMMAND || message == WM_NOTIFY; }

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
    UINT code = 0;
    UINT id = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
};

std::array<CacheLine, 512> g_cache;

// Keyed by code and id as well, so notifications and commands (sent per inserted row and
// reflected to the child first) are not walked through every table each time either.
CacheLine& line_of(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    size_t hash = message ^ (reinterpret_cast<uintptr_t>(map) >> 4) ^ (code * 31u) ^ (id * 131u);
    return g_cache[hash & (g_cache.size() - 1)];
}

// Out of line, so that a hit, which is nearly every lookup, saves no registers for a walk.
[[gnu::noinline]] const AFX_MSGMAP_ENTRY* fill_line(
    CacheLine& line, const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    line = { map, message, code, id, walk_maps(map, message, code, id) };
    return line.entry;
}

}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr } };
    static const AFX_MSGMAP map = { nullptr, entries };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    const AFX_MSGMAP* map = GetMessageMap();
    CacheLine& line = line_of(map, nMessage, nCode, nID);
    if (line.map == map && line.message == nMessage && line.code == nCode && line.id == nID)
        return line.entry;
    return fill_line(line, map, nMessage, nCode, nID);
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
