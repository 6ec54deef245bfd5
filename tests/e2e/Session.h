// Runs the real prismrow binary on a script in a scratch folder and reads back what
// it wrote: dumps as JSON, screenshots as bitmaps, its exit status and messages.
#pragma once

#include "gdi/Bitmap.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class Session {
public:
    Session();
    ~Session();

    // Runs prismrow with `--script` on the given text (plus extra options).
    Result run(const std::string& script, const std::vector<std::string>& options = {});
    // Runs prismrow with only the given options (no script).
    Result run_options(const std::vector<std::string>& options);
    // Runs a shell command in the scratch folder, in which $PRISMROW names the binary;
    // its standard output and error are the result's.
    Result run_in_shell(const std::string& command);

    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    nlohmann::json json(const std::string& name) const;
    gdi::Bitmap png(const std::string& name) const;

private:
    std::string m_dir;
};

// The first window (depth first) of that class, or with that control id.
const nlohmann::json* FindClass(const nlohmann::json& dump, const std::string& class_name);
const nlohmann::json* FindId(const nlohmann::json& dump, int id);
// The top-level windows.
const nlohmann::json& TopLevel(const nlohmann::json& dump, size_t index);

}
