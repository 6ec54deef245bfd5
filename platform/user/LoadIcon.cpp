#include "gdi/Icon.h"
#include "user/Resources.h"
#include "user/internal/State.h"
#include "user/winuser.h"

#include <utility>

// As on Windows, loading the same icon resource again gives the same shared handle,
// so the program may load it freely and never destroys it.
HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    const user::IconGroupResource* group = user::FindIconGroup(instance, id);
    if (!group)
        return nullptr;
    auto [it, inserted] = user::state().icons.try_emplace(group, nullptr);
    if (inserted)
        it->second = gdi::CreateIconFromIcoFile(
            group->icoFile, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    return it->second;
}
