/*
 * Keeps the list of registered resource modules and finds dialogs, strings, icon groups and
 * version data in them by number. An HINSTANCE is the address of a ResourceModule:
 * ModuleFromInstance turns it back, accepts only registered addresses and takes null for the first
 * module. The finders return pointers into the module's own tables without copying, so a module
 * must outlive its use. LoadString and FindResource are thin layers over these finders. Until a
 * module is registered, lookups find nothing.
 */
#include "user/Resources.h"

#include "base/CString.h"
#include "user/WinMessages.h"
#include "user/internal/State.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace user {

namespace {

std::vector<const ResourceModule*>& modules() { return state().resource_modules; }

template <typename Resource, typename Id>
const Resource* find_by_id(std::span<const Resource> table, Id id)
{
    // A linear search in table order, so the first entry wins if an id appears twice.
    auto it
        = std::find_if(table.begin(), table.end(), [&](const Resource& r) { return r.id == id; });
    return it == table.end() ? nullptr : &*it;
}

// CString::LoadString reads the application's string table.
bool load_string(UINT id, std::string& out)
{
    // On failure `out` keeps its old value.
    const char* text = FindString(nullptr, id);
    if (!text)
        return false;
    out = text;
    return true;
}

}

HINSTANCE RegisterResourceModule(const ResourceModule& module)
{
    auto& list = modules();
    // Registering the same module again does not move it, so the application's module stays first.
    if (std::find(list.begin(), list.end(), &module) == list.end())
        list.push_back(&module);
    base::g_loadStringHook = load_string;
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceModule*>(&module));
}

HINSTANCE ApplicationInstance()
{
    auto& list = modules();
    return list.empty() ? nullptr
                        : reinterpret_cast<HINSTANCE>(const_cast<ResourceModule*>(list.front()));
}

const ResourceModule* ModuleFromInstance(HINSTANCE instance)
{
    auto& list = modules();
    if (!instance)
        return list.empty() ? nullptr : list.front();
    // The handle is only compared as an address and not read through, so an unknown one gives
    // null.
    auto it
        = std::find(list.begin(), list.end(), reinterpret_cast<const ResourceModule*>(instance));
    return it == list.end() ? nullptr : *it;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, int id)
{
    const ResourceModule* module = ModuleFromInstance(instance);
    const DialogResource* found
        = module ? find_by_id(module->dialogs, static_cast<WORD>(id)) : nullptr;
    // The id was narrowed to a WORD for the search, so 65636 would match dialog 100. The range
    // check on the full value rejects such a match.
    return found && id >= 0 && id <= 0xFFFF ? found->dialog : nullptr;
}

const char* FindString(HINSTANCE instance, UINT id)
{
    const ResourceModule* module = ModuleFromInstance(instance);
    const StringResource* found = module ? find_by_id(module->strings, id) : nullptr;
    return found ? found->text : nullptr;
}

const IconGroupResource* FindIconGroup(HINSTANCE instance, int id)
{
    const ResourceModule* module = ModuleFromInstance(instance);
    return module && id >= 0 && id <= 0xFFFF ? find_by_id(module->iconGroups, static_cast<WORD>(id))
                                             : nullptr;
}

const VersionResource* FindVersion(HINSTANCE instance)
{
    const ResourceModule* module = ModuleFromInstance(instance);
    return module ? module->version : nullptr;
}

}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax)
{
    const char* text = user::FindString(instance, id);
    if (!text || !buffer || bufferMax <= 0)
        return 0;
    // One byte is reserved for the terminator. A text of 10 bytes and a buffer of 4 give 3 bytes
    // copied, the zero at index 3, and 3 returned.
    int length = std::min<int>(static_cast<int>(std::strlen(text)), bufferMax - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return length;
}

// A resource handle names the resource record itself; only the kinds we hold are found.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    // Only numeric names and types are looked up; a name given as a string finds nothing.
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type))
        return nullptr;
    int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (type == RT_GROUP_ICON)
        return reinterpret_cast<HRSRC>(
            const_cast<user::IconGroupResource*>(user::FindIconGroup(instance, id)));
    // The handle here points at the DialogTemplate, while an icon group's handle points at its
    // table entry. Code that casts a handle back must know which type it asked for.
    if (type == RT_DIALOG)
        return reinterpret_cast<HRSRC>(
            const_cast<user::DialogTemplate*>(user::FindDialogTemplate(instance, id)));
    return nullptr;
}
