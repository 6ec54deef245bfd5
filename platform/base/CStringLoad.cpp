// CString::LoadString goes through a hook that the window system sets once the
// application's resources exist; the string class itself knows nothing of resources.
#include "base/CString.h"

namespace base {
LoadStringHook g_loadStringHook = nullptr;
}

BOOL CString::LoadString(UINT nID)
{
    std::string text;
    if (!base::g_loadStringHook || !base::g_loadStringHook(nID, text))
        return FALSE;
    m_data = std::move(text);
    return TRUE;
}
