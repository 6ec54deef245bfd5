// Where tests leave files for a person to look at: $PRISMROW_TEST_OUT (CTest sets it per
// test folder), else a folder under the system's temporary folder.
#pragma once

#include <string>

namespace test {

// The path of that file in the output folder, which is made if missing.
std::string output_path(const std::string& name);
// Writes the composed screen there as PNG and returns its path.
std::string write_screenshot(const std::string& name);

}
