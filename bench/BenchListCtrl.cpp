// The palette list's speed and memory:
//   [1] a full repaint of the 420 x 146 list (every visible row through DrawItem, then
//       the grid lines) against storing each of the list's pixels once, with 10 rows and
//       with 1 000 000 rows scrolled to the top and to the end;
//   [2] appending rows with InsertRow against the bare list view's append of the same
//       texts, both in fresh processes, from 10 000 to 1 000 000 rows, and the memory a
//       row takes at 1 000 000 rows (peak resident bytes);
//   [3] destroying a list of 10 000 to 1 000 000 rows (DeleteAllRows through OnDestroy).
#include "FreshProcess.h"
#include "ListScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace bench;

// Scenes with their rows are kept for the whole run: building a million rows for every
// round would swamp the measurement.
Scene& SceneWithRows(int rows)
{
    static std::map<int, Scene*> scenes;
    Scene*& scene = scenes[rows];
    if (!scene) {
        scene = new Scene;
        AddRows(scene->list, rows);
    }
    return *scene;
}

// ---- [1] Repainting

// The floor: every pixel of the list's client area stored once, in one fill.
void StoreListPixels(CDC& dc, const CRect& client, int round)
{
    dc.FillSolidRect(client, RGB(0, 0, round & 0xFF));
}

// Blocks of repaints alternate with blocks of the floor's stores on the same surface,
// each timed in thread CPU time, so that both see the same machine and neither counts
// another process's turns on the core. The fastest block of each counts: the others
// met caches another process had cooled, or a machine that was slower for a while.
void Repaint(benchmark::State& state, int rows, bool atEnd)
{
    constexpr int kRepaints = 32;
    constexpr int kStores = 128;
    Scene& scene = SceneWithRows(rows);
    scene.list.EnsureVisible(atEnd ? rows - 1 : 0, FALSE);
    scene.list.UpdateWindow();
    CRect client;
    scene.list.GetClientRect(&client);
    std::vector<double> repaints;
    std::vector<double> stores;
    for (auto _ : state) {
        double repaint = bench::CpuSecondsOf([&] {
            for (int i = 0; i < kRepaints; i++)
                scene.list.RedrawWindow(
                    nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }) / kRepaints;
        CClientDC dc(&scene.list);
        stores.push_back(bench::CpuSecondsOf([&] {
            for (int i = 0; i < kStores; i++)
                StoreListPixels(dc, client, i);
        }) / kStores);
        repaints.push_back(repaint);
        state.SetIterationTime(repaint);
    }
    double store = *std::min_element(stores.begin(), stores.end());
    state.counters["store_us"] = store * 1e6;
    // The repaint's time in multiples of storing the list's pixels once.
    state.counters["x_store"] = *std::min_element(repaints.begin(), repaints.end()) / store;
}
BENCHMARK_CAPTURE(Repaint, rows_10, 10, false)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, rows_1M_top, 1000000, false)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, rows_1M_end, 1000000, true)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// ---- [2] Appending

// The CPU seconds of appending `count` rows with premade texts in a fresh process. The
// scene is left to the process's end, which destroys nothing.
double FreshInsertRows(int count)
{
    return bench::InFreshProcess([count] {
        auto* scene = new Scene;
        return bench::CpuSecondsOf([&] { AddRows(scene->list, count); });
    });
}

double FreshBareAppends(int count)
{
    return bench::InFreshProcess([count] {
        auto* scene = new Scene(true);
        const std::vector<CStringArray>& texts = RowTexts(count);
        return bench::CpuSecondsOf([&] {
            for (int i = 0; i < count; i++)
                scene->append_bare(texts[i], i);
        });
    });
}

// InsertRow against the bare append, the two alternating, each round both in fresh
// processes; the time shown is InsertRow's.
void InsertRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RowTexts(count);
    double inserts = 0;
    double appends = 0;
    for (auto _ : state) {
        bool insertFirst = state.iterations() % 2 == 0;
        double append = insertFirst ? 0 : FreshBareAppends(count);
        double insert = FreshInsertRows(count);
        if (insertFirst)
            append = FreshBareAppends(count);
        if (std::isnan(insert) || std::isnan(append)) {
            state.SkipWithError("a measuring process failed");
            return;
        }
        inserts += insert;
        appends += append;
        state.SetIterationTime(insert);
    }
    double rows = static_cast<double>(count) * static_cast<double>(state.iterations());
    state.counters["per_row_ns"] = inserts / rows * 1e9;
    state.counters["append_ns"] = appends / rows * 1e9;
    // InsertRow's time in multiples of the bare append's.
    state.counters["x_append"] = inserts / appends;
}
BENCHMARK(InsertRows)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InsertRows)->Arg(100000)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InsertRows)->Arg(1000000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak resident bytes a row adds, in a fresh process whose rows get their texts
// made one by one as the dialog makes them; `bare` for the list view alone.
double FreshBytesPerRow(int count, bool bare)
{
    return bench::InFreshProcess([count, bare] {
        auto* scene = new Scene(bare);
        CStringArray texts;
        MakeRowTexts(texts, 0);
        double before = bench::StatusBytes("VmRSS");
        for (int i = 0; i < count; i++) {
            MakeRowTexts(texts, i);
            if (bare)
                scene->append_bare(texts, i);
            else
                scene->list.InsertRow(&texts, -1);
        }
        return (bench::StatusBytes("VmHWM") - before) / count;
    });
}

// The texts' own characters and the six palette indices, one byte each: what a row
// holds at the least.
double FloorBytesPerRow(int count)
{
    double bytes = 0;
    CStringArray texts;
    for (int i = 0; i < count; i++) {
        MakeRowTexts(texts, i);
        for (int c = 0; c < 3; c++)
            bytes += texts.GetAt(c).GetLength();
    }
    return bytes / count + 6;
}

void MemoryPerRow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    double bytes = 0;
    double bare = 0;
    for (auto _ : state) {
        bytes = FreshBytesPerRow(count, false);
        bare = FreshBytesPerRow(count, true);
        if (std::isnan(bytes) || std::isnan(bare)) {
            state.SkipWithError("a measuring process failed");
            return;
        }
    }
    state.counters["bytes_per_row"] = bytes;
    state.counters["bare_bytes"] = bare;
    state.counters["floor_bytes"] = FloorBytesPerRow(count);
}
BENCHMARK(MemoryPerRow)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- [3] Destroying

void DestroyRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        AddRows(scene->list, count);
        state.ResumeTiming();
        scene->destroy();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyRows)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}
