// Reading and parsing scripts, which the host does line by line as a script runs.
// - LongestKeyLine: a 1 MiB `key` line of modifiers (target: a few milliseconds, linear in
//   its length; each modifier once copied the rest of the line).
// - ScriptLines: ordinary lines through the line reader and the parser, per byte.
#include "host/script/LineReader.h"
#include "host/script/Script.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

std::string KeyLine(size_t length)
{
    std::string line = "key ";
    while (line.size() + 7 < length)
        line += "ctrl+";
    return line + "alt+a";
}

void LongestKeyLine(benchmark::State& state)
{
    std::string line = KeyLine(static_cast<size_t>(state.range(0)));
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(host::script::ParseLine(line, &error));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(line.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LongestKeyLine)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void ScriptLines(benchmark::State& state)
{
    std::string text;
    while (text.size() < (1u << 20))
        text += "click 120 80 ctrl\nkey shift+Tab\ntype Gr\xC3\xBC\xC3\x9F Gott\n# a note\nwheel "
                "10 20 -3\n";
    for (auto _ : state) {
        size_t at = 0;
        host::script::LineReader lines([&](char* buffer, size_t room) {
            size_t n = std::min(room, text.size() - at);
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return static_cast<ssize_t>(n);
        });
        std::string line, error;
        int commands = 0;
        while (lines.next(line) == host::script::LineReader::Status::Line)
            commands += host::script::ParseLine(line, &error).has_value();
        benchmark::DoNotOptimize(commands);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ScriptLines)->Unit(benchmark::kMillisecond);

}
