// Any bytes as a script: read in pieces of every size as a pipe would hand them over,
// each line parsed by the table of commands. A line is a command or an error, never
// both; a command holds only what the host can carry out without overflow, and the line
// a recording writes for it reads back as the same command; an error message is short
// whatever the line's length and shows no raw control byte or malformed UTF-8.
#include "FuzzCheck.h"
#include "base/Utf8.h"
#include "host/script/LineReader.h"
#include "host/script/Script.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// What each command holds, by the names of its fields, so that a new command is checked
// without a word here.
template <class C> void check_fields(const C& c)
{
    if constexpr (requires { c.at; })
        FUZZ_CHECK(on_screen_range(c.at));
    if constexpr (requires { c.from; })
        FUZZ_CHECK(on_screen_range(c.from));
    if constexpr (requires { c.to; })
        FUZZ_CHECK(on_screen_range(c.to));
    if constexpr (requires { c.delta; })
        FUZZ_CHECK(std::abs(c.delta) <= k_max_wheel_notches * WHEEL_DELTA);
    if constexpr (requires { c.ms; })
        FUZZ_CHECK(c.ms >= 0 && c.ms <= k_longest_wait);
    if constexpr (requires { c.index; })
        FUZZ_CHECK(c.index >= 0 && c.index <= 24);
    if constexpr (requires { c.text; }) {
        FUZZ_CHECK(!c.text.empty());
        for (size_t at = 0; at < c.text.size(); at = base::utf8_next(c.text, at))
            FUZZ_CHECK(!base::is_control_character(base::utf8_char_at(c.text, at).code_point));
    }
    if constexpr (requires { c.file; })
        FUZZ_CHECK(!c.file.empty());
    if constexpr (requires { c.key; })
        FUZZ_CHECK(c.key.vk != 0);
}

void check_command(const Command& command)
{
    std::visit([](const auto& c) { check_fields(c); }, command);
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
