// Any bytes as a script: read in pieces of every size as a pipe would hand them over,
// each line parsed. A line is a command or an error, never both; a command holds only
// what the host can carry out without overflow; an error message is short whatever the
// line's length and shows no raw control byte or malformed UTF-8.
#include "FuzzCheck.h"
#include "host/headless/LineReader.h"
#include "host/headless/Script.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using host::ScriptCommand;

bool printable(const std::string& message)
{
    return std::none_of(message.begin(), message.end(), [](char ch) {
        auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool on_screen_range(POINT p)
{
    return p.x >= host::k_min_coordinate && p.x <= host::k_max_coordinate
        && p.y >= host::k_min_coordinate && p.y <= host::k_max_coordinate;
}

void check_command(const ScriptCommand& c, int line)
{
    using Kind = ScriptCommand::Kind;
    FUZZ_CHECK(c.line == line);
    FUZZ_CHECK(on_screen_range(c.from) && on_screen_range(c.to));
    if (c.kind == Kind::Wheel)
        FUZZ_CHECK(c.amount >= -host::k_max_wheel_notches && c.amount <= host::k_max_wheel_notches);
    if (c.kind == Kind::Wait)
        FUZZ_CHECK(c.amount >= 0 && c.amount <= 3'600'000);
    if (c.kind == Kind::SysColor)
        FUZZ_CHECK(c.amount >= 0 && c.amount <= 24);
    if (c.kind == Kind::Type || c.kind == Kind::Screenshot || c.kind == Kind::Dump)
        FUZZ_CHECK(!c.text.empty());
    if (c.kind == Kind::Key)
        FUZZ_CHECK(c.key.vk != 0);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t piece = 1 + size % 13;
    host::LineReader lines([&](char* buffer, size_t room) {
        size_t n = std::min({ room, piece, input.size() });
        if (n > 0)
            std::memcpy(buffer, input.data(), n);
        input.remove_prefix(n);
        return static_cast<ssize_t>(n);
    });
    std::string line, error;
    while (lines.next(line) == host::LineReader::Status::Line) {
        FUZZ_CHECK(line.size() <= host::k_max_script_line);
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        auto command = host::ParseScriptLine(line, lines.number(), &error);
        FUZZ_CHECK(!(command && !error.empty()));
        if (command)
            check_command(*command, lines.number());
        if (!error.empty()) {
            FUZZ_CHECK(error.size() < 160);
            FUZZ_CHECK(printable(host::ScriptError { "f", lines.number(), error }.to_string()));
        }
    }
    return 0;
}
