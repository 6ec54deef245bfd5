/*
 * Resolves the output folder anew on each call and writes the composed screen into it.
 */
#include "support/Output.h"

#include "gdi/Png.h"
#include "user/Host.h"

#include <cstdlib>
#include <filesystem>

namespace test {

std::string output_path(const std::string& name)
{
    const char* folder = std::getenv("PRISMROW_TEST_OUT");
    std::filesystem::path path = folder
        ? std::filesystem::path(folder)
        : std::filesystem::temp_directory_path() / "prismrow-test-out";
    // An existing folder is no error here, so repeated calls are fine.
    std::filesystem::create_directories(path);
    return (path / name).string();
}

std::string write_screenshot(const std::string& name)
{
    std::string path = output_path(name);
    gdi::WritePng(user::ComposeScreen(), path);
    return path;
}

}
