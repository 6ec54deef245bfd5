// A file's whole contents, for tests that check what a run wrote; empty when it cannot
// be read. Header-only, so that the end-to-end tests, which link no layer above the
// drawing one, have it too.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test {

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}
