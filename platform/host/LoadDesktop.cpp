// Loading the desktop module from beside the program (the build tree, or a program copied
// with its module), else from where it is installed relative to the program. The path is
// the program's own: the sanitizers take dlopen over, so a runpath would not be searched.
#include "host/desktop/Desktop.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace host::desktop {

namespace {

void* open_module()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& candidate :
        { folder / kModule, folder / PRISMROW_MODULE_FOLDER / kModule }) {
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
        if (std::filesystem::exists(candidate, error))
            break; // there, but it does not load: say why
    }
    return nullptr;
}

}

const Entry* Load(std::string* why_not)
{
    struct Loaded {
        const Entry* entry = nullptr;
        std::string error;
        Loaded()
        {
            // Never closed: the libraries it brings keep threads and handlers to the end.
            if (void* module = open_module())
                entry = static_cast<const Entry*>(dlsym(module, kEntry));
            if (!entry)
                error = dlerror();
        }
    };
    static const Loaded loaded;
    if (!loaded.entry && why_not)
        *why_not = loaded.error;
    return loaded.entry;
}

}
