// The palette list's speed and memory:
//   [1] a full repaint of the 420 x 146 list (every visible row through DrawItem, then
//       the grid lines) against filling the same cell rectangles with FillSolidRect,
//       with 10 rows and with 1 000 000 rows scrolled to the top and to the end;
//   [2] appending rows with InsertRow, time and heap bytes per row from 10 000 to
//       1 000 000 rows;
//   [3] destroying a list of 10 000 to 1 000 000 rows (DeleteAllRows through OnDestroy).
#include "controls/Controls.h"
#include "listctrl/PaletteListCtrl.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// A top-level window with the list as its child, sized as in the dialog: a client
// area of 420 x 146 inside a one-pixel border.
class Scene {
public:
    Scene()
    {
        RegisterControlClasses();
        m_parent.CreateEx(
            0, AFX_WND_CLASS, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 460, 200, nullptr, nullptr);
        HWND hwnd = CreateWindowEx(0, WC_LISTVIEW, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
            10, 10, 422, 148, m_parent.m_hWnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        list.SubclassWindow(hwnd);
        CStringArray captions;
        captions.Add("Item");
        captions.Add("Sub1");
        captions.Add("Sub2");
        CByteArray percents;
        percents.Add(40);
        percents.Add(30);
        percents.Add(30);
        list.SetColumns(&captions, &percents);
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    }
    ~Scene()
    {
        destroy();
        AfxDeleteTempMaps();
    }
    void destroy() { m_parent.DestroyWindow(); }

    CPaletteListCtrl list { 3 };

private:
    CWnd m_parent;
};

// The dialog's row texts, made once so that only the insertion is measured.
const std::vector<CStringArray>& RowTexts(int count)
{
    static std::vector<CStringArray> texts;
    while (static_cast<int>(texts.size()) < count) {
        int i = static_cast<int>(texts.size());
        CString text;
        CStringArray& row = texts.emplace_back();
        text.Format("Line %d", i);
        row.Add(text);
        text.Format("SubLine %d-1", i);
        row.Add(text);
        text.Format("SubLine %d-2", i);
        row.Add(text);
    }
    return texts;
}

void AddRows(CPaletteListCtrl& list, int count)
{
    const std::vector<CStringArray>& texts = RowTexts(count);
    for (int i = 0; i < count; i++)
        list.InsertRow(&texts[i], -1);
}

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

// The cell rectangles that a repaint fills, for the rows now visible.
std::vector<CRect> VisibleCells(CPaletteListCtrl& list)
{
    std::vector<CRect> cells;
    int top = list.GetTopIndex();
    int last = std::min(list.GetItemCount(), top + list.GetCountPerPage() + 1);
    for (int row = top; row < last; row++)
        for (int column = 0; column < 3; column++)
            cells.push_back(list.GetCellRect(row, column, TRUE));
    return cells;
}

void FillCells(CDC& dc, const std::vector<CRect>& cells)
{
    for (const CRect& cell : cells)
        dc.FillSolidRect(cell, RGB(0, 0, 255));
}

double SecondsPerFill(CPaletteListCtrl& list, const std::vector<CRect>& cells)
{
    CClientDC dc(&list);
    constexpr int kRounds = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; i++)
        FillCells(dc, cells);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kRounds;
}

void Repaint(benchmark::State& state, int rows, bool atEnd)
{
    Scene& scene = SceneWithRows(rows);
    scene.list.EnsureVisible(atEnd ? rows - 1 : 0, FALSE);
    scene.list.UpdateWindow();
    std::vector<CRect> cells = VisibleCells(scene.list);
    double fill = SecondsPerFill(scene.list, cells);
    for (auto _ : state)
        scene.list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["fill_us"] = fill * 1e6;
    // The repaint's time in multiples of filling its cells.
    state.counters["x_fill"] = benchmark::Counter(
        fill, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FillCellsOnly(benchmark::State& state)
{
    Scene& scene = SceneWithRows(10);
    std::vector<CRect> cells = VisibleCells(scene.list);
    CClientDC dc(&scene.list);
    for (auto _ : state)
        FillCells(dc, cells);
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(FillCellsOnly);

BENCHMARK_CAPTURE(Repaint, rows_10, 10, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, rows_1M_top, 1000000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, rows_1M_end, 1000000, true)->Unit(benchmark::kMicrosecond);

// ---- [2] Appending

size_t HeapInUse() { return mallinfo2().uordblks; }

size_t TextBytes(int count)
{
    size_t bytes = 0;
    for (int i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            bytes += RowTexts(count)[i][c].GetLength();
    return bytes;
}

void InsertRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RowTexts(count);
    double heapPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        size_t before = HeapInUse();
        state.ResumeTiming();
        AddRows(scene->list, count);
        state.PauseTiming();
        heapPerRow = (static_cast<double>(HeapInUse() - before) - TextBytes(count)) / count;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Heap bytes per row beyond the texts' own bytes.
    state.counters["bytes_per_row"] = heapPerRow;
}
BENCHMARK(InsertRows)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
