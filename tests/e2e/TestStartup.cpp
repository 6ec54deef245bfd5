// What a run loads: a headless run starts without the desktop's libraries (the window
// host's and the accessibility bridge's), which come with the desktop module once a run
// serves the accessibility bus.
#include "Session.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace e2e {
namespace {

// The shared objects the dynamic loader opened, as its debugging output names them.
std::set<std::string> LoadedFiles(const std::string& loader_output)
{
    std::set<std::string> files;
    std::istringstream lines(loader_output);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find("file=");
        if (at != std::string::npos)
            files.insert(line.substr(at + 5, line.find_first_of(" \t", at) - at - 5));
    }
    return files;
}

bool AnyStartsWith(const std::set<std::string>& files, const std::string& prefix)
{
    for (const std::string& file : files)
        if (file.rfind(prefix, 0) == 0 || file.find("/" + prefix) != std::string::npos)
            return true;
    return false;
}

const char* const kDesktopLibraries[]
    = { "libSDL2", "libX11", "libatk", "libglib", "libgobject", "libdbus", "prismrow-desktop" };

TEST(Start, AHeadlessRunLoadsNoneOfTheDesktopsLibraries)
{
    Session session;
    Result result = session.run_in_shell(
        "LD_DEBUG=files \"$PRISMROW\" --headless --screenshot shot.png 2>&1 >/dev/null");
    EXPECT_EQ(result.status, 0);
    std::set<std::string> files = LoadedFiles(result.out);
    ASSERT_TRUE(AnyStartsWith(files, "libc.so")) << result.out;
    for (const char* library : kDesktopLibraries)
        EXPECT_FALSE(AnyStartsWith(files, library)) << library;
}

TEST(Start, ServingTheAccessibilityBusLoadsTheDesktopModule)
{
    Session session;
    Result result = session.run_in_shell("env -u DBUS_SESSION_BUS_ADDRESS LD_DEBUG=files "
                                         "\"$PRISMROW\" --headless --accessible --screenshot "
                                         "shot.png 2>&1 >/dev/null");
    EXPECT_EQ(result.status, 0);
    std::set<std::string> files = LoadedFiles(result.out);
    EXPECT_TRUE(AnyStartsWith(files, "prismrow-desktop.so"));
    EXPECT_TRUE(AnyStartsWith(files, "libatk"));
    EXPECT_EQ(result.out.find("prismrow:"), std::string::npos) << result.out;
}

}
}
