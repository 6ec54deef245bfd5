#include "host/sdl/internal/DisplayConnection.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

std::string ConnectionFailure(
    const char* kind, const char* variable, const char* fallback, int error)
{
    const char* name = std::getenv(variable);
    if (!name || !*name)
        name = fallback;
    // The client libraries keep their reasons to themselves; a socket that is not there
    // or that nobody listens on is a display that does not exist.
    bool missing = error == ENOENT || error == ECONNREFUSED || error == 0;
    return std::string("cannot connect to the ") + kind + " display " + name + ": "
        + (missing ? "no such display" : std::strerror(error));
}

}
