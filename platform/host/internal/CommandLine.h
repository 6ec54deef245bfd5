// The platform's start-up options. The program itself reads no command line; these
// belong to the host that runs it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool headless = false;
    std::string script; // empty: none; "-": standard input
    std::string screenshot;
    std::string record; // empty: no recording
    int scale = 0; // 0: follow the display
    bool spy = false;
    bool announce = false;
    bool accessible = false; // headless: publish to the accessibility bus too
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad option returns nothing and sets *error.
std::optional<Options> ParseCommandLine(
    const std::vector<std::string>& arguments, std::string* error);
const char* Usage();

}
