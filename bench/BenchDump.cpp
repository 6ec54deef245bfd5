// The dump of a long list: the peak resident bytes that writing it adds, at 1 000 000
// rows, against the size of the JSON written. The dump streams, so it adds a small part
// of that size however long the list is (a tree of the whole document took 6.8 times it).
#include "FreshProcess.h"
#include "ListScene.h"
#include "host/snapshot/WindowDump.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace bench;

// The peak resident set of this process starts again from what it holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct DumpCost {
    double added = NAN;
    double json = NAN;
};

DumpCost DumpInFreshProcess(int rows)
{
    std::string file = "/tmp/prismrow-bench-dump-" + std::to_string(getpid()) + ".json";
    DumpCost cost;
    cost.added = InFreshProcess([rows, &file] {
        auto* scene = new Scene;
        AddRows(scene->list, rows);
        ResetPeak();
        double before = StatusBytes("VmRSS");
        std::string why;
        if (!host::WriteWindowDump(file, &why))
            return double(NAN);
        return StatusBytes("VmHWM") - before;
    });
    struct stat status { };
    if (stat(file.c_str(), &status) == 0)
        cost.json = double(status.st_size);
    std::remove(file.c_str());
    return cost;
}

void DumpPeak(benchmark::State& state)
{
    DumpCost cost;
    for (auto _ : state)
        cost = DumpInFreshProcess(static_cast<int>(state.range(0)));
    if (std::isnan(cost.added) || std::isnan(cost.json)) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    state.counters["added_mb"] = cost.added / 1e6;
    state.counters["json_mb"] = cost.json / 1e6;
    // The peak the dump adds in multiples of the JSON's size.
    state.counters["x_json"] = cost.added / cost.json;
}
BENCHMARK(DumpPeak)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}
