/*
 * Gives each Session its own folder under /tmp and runs the binary there through the shell. run()
 * saves the script and passes through run_options() to run_in_shell(), which collects status and
 * output; json() and png() then read what the run left, so they come after it and within the
 * Session's lifetime. Runs of one Session share the folder and overwrite input.script, stdout and
 * stderr. The Find functions return pointers into the caller's dump, which must outlive them.
 */
#include "Session.h"

#include "gdi/Png.h"
#include "support/ReadFile.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

std::string shell_quoted(const std::string& word)
{
    // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
    // quote and reopens: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char ch : word)
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

const nlohmann::json* find(const nlohmann::json& node, const auto& matches)
{
    // The node itself is tested before its children. The dump's root has no class and is only
    // descended into, so matches can rely on a class being there.
    if (node.is_object() && node.contains("class") && matches(node))
        return &node;
    const nlohmann::json* children = nullptr;
    if (node.is_object() && node.contains("windows"))
        children = &node["windows"];
    else if (node.is_object() && node.contains("children"))
        children = &node["children"];
    if (children)
        for (const auto& child : *children)
            if (const auto* found = find(child, matches))
                return found;
    return nullptr;
}

}

Session::Session()
{
    // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/prismrow-e2e-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        throw std::runtime_error("cannot make a scratch folder");
    m_dir = dir;
}

Session::~Session()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

Result Session::run(const std::string& script, const std::vector<std::string>& options)
{
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(path("input.script"), std::ios::binary) << script;
    std::vector<std::string> all = { "--script", path("input.script") };
    all.insert(all.end(), options.begin(), options.end());
    return run_options(all);
}

Result Session::run_options(const std::vector<std::string>& options)
{
    // Left in double quotes for the shell to expand, while the options are quoted literally.
    std::string command = "\"$PRISMROW\"";
    for (const auto& option : options)
        command += " " + shell_quoted(option);
    // A program that reads its input gets end of file at once instead of waiting on the terminal.
    return run_in_shell(command + " </dev/null");
}

Result Session::run_in_shell(const std::string& command)
{
    // The braces make the redirections cover the whole command, even several joined by semicolons
    // or pipes. PRISMROW is set as a variable of this shell, before the command that expands it.
    std::string line = "cd " + shell_quoted(m_dir) + " && PRISMROW=" + shell_quoted(PRISMROW_BINARY)
        + " && { " + command + "; } >" + shell_quoted(path("stdout")) + " 2>"
        + shell_quoted(path("stderr"));
    int raw = std::system(line.c_str());
    Result result;
    // -1 means the shell itself did not exit normally. A program killed by a signal usually shows
    // up as the shell's own status above 128.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = test::read_file(path("stdout"));
    result.err = test::read_file(path("stderr"));
    return result;
}

nlohmann::json Session::json(const std::string& name) const
{
    // Throws when the file does not hold valid JSON, an empty one included.
    return nlohmann::json::parse(test::read_file(path(name)));
}

gdi::Bitmap Session::png(const std::string& name) const
{
    auto bitmap = gdi::ReadPng(path(name));
    if (!bitmap)
        throw std::runtime_error("cannot read " + name);
    return *bitmap;
}

const nlohmann::json* FindClass(const nlohmann::json& dump, const std::string& class_name)
{
    // Window class names are case-insensitive in Windows, so the comparison is too.
    return find(dump, [&](const nlohmann::json& w) {
        return strcasecmp(w["class"].get<std::string>().c_str(), class_name.c_str()) == 0;
    });
}

const nlohmann::json* FindId(const nlohmann::json& dump, int id)
{
    return find(dump, [&](const nlohmann::json& w) {
        // 0x40000000 is WS_CHILD; only a child window's id is a control id, so top-level windows
        // never match.
        return (w["style"].get<uint32_t>() & 0x40000000u) && w["id"].get<int>() == id;
    });
}

const nlohmann::json& TopLevel(const nlohmann::json& dump, size_t index)
{
    // at() throws for a missing window, where [] on a constant array would be undefined.
    return dump.at("windows").at(index);
}

}
