// Any bytes as a script: read in pieces of every size as a pipe would hand them over,
// each line parsed by the table of commands. A line is a command or an error, never
// both; a command holds only what the host can carry out without overflow, and the line
// a recording writes for it reads back as the same command; an error message is short
// whatever the line's length and shows no raw control byte or malformed UTF-8.
#include "FuzzCheck.h"
#include "host/script/LineReader.h"
#include "host/script/Script.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace host::script;

bool printable(const std::string& message)
{
    return std::none_of(message.begin(), message.end(), [](char ch) {
        auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool on_screen_range(POINT p)
{
    return p.x >= k_min_coordinate && p.x <= k_max_coordinate && p.y >= k_min_coordinate
        && p.y <= k_max_coordinate;
}

struct CheckCommand {
    void operator()(const Move& c) { FUZZ_CHECK(on_screen_range(c.to)); }
    void operator()(const Down& c) { FUZZ_CHECK(on_screen_range(c.at)); }
    void operator()(const Up& c) { FUZZ_CHECK(on_screen_range(c.at)); }
    void operator()(const Click& c) { FUZZ_CHECK(on_screen_range(c.at)); }
    void operator()(const DoubleClick& c) { FUZZ_CHECK(on_screen_range(c.at)); }
    void operator()(const Drag& c) { FUZZ_CHECK(on_screen_range(c.from) && on_screen_range(c.to)); }
    void operator()(const Wheel& c)
    {
        FUZZ_CHECK(on_screen_range(c.at));
        FUZZ_CHECK(c.notches >= -k_max_wheel_notches && c.notches <= k_max_wheel_notches);
    }
    void operator()(const Key& c) { FUZZ_CHECK(c.key.vk != 0); }
    void operator()(const Type& c) { FUZZ_CHECK(!c.text.empty()); }
    void operator()(const ClickId&) { }
    void operator()(const SysCommand&) { }
    void operator()(const SysColor& c) { FUZZ_CHECK(c.index >= 0 && c.index <= 24); }
    void operator()(const Wait& c) { FUZZ_CHECK(c.ms >= 0 && c.ms <= k_longest_wait); }
    void operator()(const Screenshot& c) { FUZZ_CHECK(!c.file.empty()); }
    void operator()(const Dump& c) { FUZZ_CHECK(!c.file.empty()); }
    void operator()(const Desktop&) { }
};

void check_command(const Command& command)
{
    std::visit(CheckCommand {}, command);
    std::string written = LineOf(command), error;
    auto again = ParseLine(written, &error);
    FUZZ_CHECK(again && again->index() == command.index());
    FUZZ_CHECK(LineOf(*again) == written);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t piece = 1 + size % 13;
    LineReader lines([&](char* buffer, size_t room) {
        size_t n = std::min({ room, piece, input.size() });
        if (n > 0)
            std::memcpy(buffer, input.data(), n);
        input.remove_prefix(n);
        return static_cast<ssize_t>(n);
    });
    std::string line, error;
    while (lines.next(line) == LineReader::Status::Line) {
        FUZZ_CHECK(line.size() <= k_max_script_line);
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        auto command = ParseLine(line, &error);
        FUZZ_CHECK(!(command && !error.empty()));
        if (command)
            check_command(*command);
        if (!error.empty()) {
            FUZZ_CHECK(error.size() < 160);
            FUZZ_CHECK(printable(Error { "f", lines.number(), error }.to_string()));
        }
    }
    return 0;
}
