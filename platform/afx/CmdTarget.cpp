// Message-map lookup. Every lookup goes through a small cache keyed by the object's class,
// the message, the code and the id, so an unhandled message does not walk every table each
// time; the tables are static and never change, so the cache never goes stale. The class is
// the object's dynamic type, which is what GetMessageMap answers for as well, also while a
// constructor or destructor runs; reading it costs no call.
#include "afx/CmdTarget.h"

#include <array>
#include <typeinfo>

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
    const std::type_info* type = nullptr;
    UINT message = 0;
    UINT code = 0;
    UINT id = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
};

std::array<CacheLine, 512> g_cache;

// Keyed by code and id as well, so notifications and commands (sent per inserted row and
// reflected to the child first) are not walked through every table each time either.
CacheLine& line_of(const std::type_info* type, UINT message, UINT code, UINT id)
{
    size_t hash = message ^ (reinterpret_cast<uintptr_t>(type) >> 4) ^ (code * 31u) ^ (id * 131u);
    return g_cache[hash & (g_cache.size() - 1)];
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
    const std::type_info* type = &typeid(*this);
    CacheLine& line = line_of(type, nMessage, nCode, nID);
    if (line.type == type && line.message == nMessage && line.code == nCode && line.id == nID)
        return line.entry;
    return remember_entry(nMessage, nCode, nID);
}

// Out of line, so that a hit, which is nearly every lookup, saves no registers for a walk.
const AFX_MSGMAP_ENTRY* CCmdTarget::remember_entry(UINT nMessage, UINT nCode, UINT nID) const
{
    const std::type_info* type = &typeid(*this);
    const AFX_MSGMAP_ENTRY* entry = walk_maps(GetMessageMap(), nMessage, nCode, nID);
    line_of(type, nMessage, nCode, nID) = { type, nMessage, nCode, nID, entry };
    return entry;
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
