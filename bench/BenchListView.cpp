// The list view at scale: appending rows (time and memory per row from 10 000 to
// 1 000 000), destroying it emptied from the front as the program's control does, repainting
// a 420 x 146 owner-drawn list with 10 rows and with 1 000 000 scrolled to either end.
#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <string>

namespace {

// A top-level parent whose owner drawing is trivial: one fill per row.
class Fixture {
public:
    Fixture()
    {
        RegisterListViewClass();
        WNDCLASS wc {};
        wc.lpfnWndProc = window_proc;
        wc.lpszClassName = "BenchListViewParent";
        RegisterClass(&wc);
        m_parent = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 460, 200,
            nullptr, nullptr, nullptr, nullptr);
        // LVS_OWNERDRAWFIXED makes the list send WM_DRAWITEM to its parent for each row it paints,
        // which is why the parent has a window procedure of its own.
        list = CreateWindowEx(0, WC_LISTVIEW, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
            10, 10, 420, 146, m_parent, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        for (int width : { 160, 120, 120 }) {
            LVCOLUMN c {};
            c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
            c.cx = width;
            c.pszText = const_cast<char*>("Column");
            // Index 3 is never below the number of columns already there (0, 1, 2), so each column
            // goes in last and the widths keep their order; together they take 400 of the 420
            // pixels.
            SendMessage(list, LVM_INSERTCOLUMN, 3, reinterpret_cast<LPARAM>(&c));
        }
        UpdateWindow(m_parent);
    }
    ~Fixture()
    {
        if (m_parent)
            DestroyWindow(m_parent);
    }

    // As the program appends a row: an empty row, three texts, the item data.
    void append(int row)
    {
        char text[] = "Line 000000";
        for (int i = 10, n = row; i > 4; --i, n /= 10)
            text[i] = char('0' + n % 10);
        LVITEM item {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>("");
        SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        item.pszText = text;
        for (item.iSubItem = 0; item.iSubItem < 3; ++item.iSubItem)
            SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        item.mask = LVIF_PARAM;
        // The loop above leaves iSubItem at 3. Item data belongs to the row itself, so the index
        // must return to 0 before it is set.
        item.iSubItem = 0;
        item.lParam = row + 1;
        SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    void fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            append(i);
    }
    // Destroys the windows as the program's list does it: its WM_DESTROY handling
    // deletes row 0 again and again before the list's own.
    void destroy_emptying_from_front()
    {
        // The old procedure is kept because emptying_proc passes every message on to it, including
        // the counts and deletions it sends itself.
        s_list_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(emptying_proc)));
        DestroyWindow(m_parent);
        // Keeps the destructor from destroying the parent a second time. The list handle is not
        // cleared, so it must not be used after this.
        m_parent = nullptr;
    }
    void repaint()
    {
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    HWND list = nullptr;
    // Counts WM_DRAWITEM messages over all fixtures, so a benchmark that reads it has to zero it
    // first.
    static inline int s_draws = 0;

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // A system colour index plus one stands in for a brush handle, so no brush has to be
            // created or freed.
            FillRect(dis->hDC, &dis->rcItem, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
            ++s_draws;
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK emptying_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DESTROY) {
            // The window still answers messages during WM_DESTROY. The loop ends only when the
            // count reaches zero, so it relies on each deletion of row 0 succeeding.
            while (SendMessage(hwnd, LVM_GETITEMCOUNT, 0, 0))
                SendMessage(hwnd, LVM_DELETEITEM, 0, 0);
        }
        return CallWindowProc(s_list_proc, hwnd, message, wParam, lParam);
    }
    static inline WNDPROC s_list_proc = nullptr;
    HWND m_parent = nullptr;
};

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AppendRows(benchmark::State& state)
{
    int rows = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        Fixture f;
        auto start = std::chrono::steady_clock::now();
        f.fill(rows);
        double elapsed = seconds_since(start);
        // Only the fill is reported: creating the fixture and emptying the list fall outside the
        // two clock readings.
        state.SetIterationTime(elapsed);
        total += elapsed;
        SendMessage(f.list, LVM_DELETEALLITEMS, 0, 0);
    }
    // Mean seconds per round, divided by the rows: 0.02 s over two rounds of 10 000 rows gives
    // 1000 ns. A figure that stays level between the row counts means that appending does not slow
    // down as the list grows.
    state.counters["ns_per_row"] = total / double(state.iterations()) / rows * 1e9;
}
BENCHMARK(BM_AppendRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a row costs the heap, beyond its three texts' own 11 bytes each.
void BM_MemoryPerRow(benchmark::State& state)
{
    int rows = int(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        Fixture f;
        malloc_trim(0);
        // uordblks counts bytes in allocated blocks, so free memory the allocator holds on to does
        // not enter the difference.
        size_t before = mallinfo2().uordblks;
        f.fill(rows);
        size_t after = mallinfo2().uordblks;
        // Both readings become double before the subtraction, since an unsigned difference would
        // wrap if the heap had shrunk. A growth of 1 330 000 bytes over 10 000 rows is 133 a row,
        // shown as 100 once the 33 bytes of text are taken off.
        bytes = (double(after) - double(before)) / rows - 3 * 11;
        SendMessage(f.list, LVM_DELETEALLITEMS, 0, 0);
    }
    state.counters["bytes_per_row"] = bytes;
}
BENCHMARK(BM_MemoryPerRow)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DestroyEmptyingFromFront(benchmark::State& state)
{
    int rows = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        Fixture f;
        f.fill(rows);
        auto start = std::chrono::steady_clock::now();
        // Timed up to the return of DestroyWindow, so the figure holds the row-by-row emptying and
        // the teardown of both windows, but not the filling.
        f.destroy_emptying_from_front();
        double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    state.counters["ns_per_row"] = total / double(state.iterations()) / rows * 1e9;
}
BENCHMARK(BM_DestroyEmptyingFromFront)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A whole repaint, every visible row through WM_DRAWITEM. Where: 0 the top, 1 the end.
void BM_Repaint(benchmark::State& state)
{
    int rows = int(state.range(0));
    Fixture f;
    f.fill(rows);
    if (state.range(1))
        SendMessage(f.list, WM_VSCROLL, SB_BOTTOM, 0);
    // One untimed repaint handles whatever filling and scrolling left to paint. The counter is
    // zeroed after it, so rows_drawn covers the timed repaints alone: 900 draws in 100 rounds give
    // 9.
    f.repaint();
    Fixture::s_draws = 0;
    for (auto _ : state)
        f.repaint();
    state.counters["rows_drawn"] = double(Fixture::s_draws) / double(state.iterations());
    SendMessage(f.list, LVM_DELETEALLITEMS, 0, 0);
}
BENCHMARK(BM_Repaint)
    ->Args({ 10, 0 })
    ->Args({ 1000000, 0 })
    ->Args({ 1000000, 1 })
    ->Unit(benchmark::kMicrosecond);

// For scale: filling the cell rectangles of a screenful of rows, as FillSolidRect does.
void BM_FillCellRects(benchmark::State& state)
{
    Fixture f;
    f.fill(10);
    // The message counts only rows that fit completely; the extra one stands for a row cut off at
    // the bottom edge. The loop below also stops at 10, the number of rows the list holds.
    int per_page = int(SendMessage(f.list, LVM_GETCOUNTPERPAGE, 0, 0)) + 1;
    for (auto _ : state) {
        HDC dc = GetDC(f.list);
        SetBkColor(dc, RGB(255, 255, 255));
        for (int row = 0; row < per_page && row < 10; ++row) {
            // LVM_GETITEMRECT reads from rc.left which part of the row is wanted, then overwrites
            // the structure with the rectangle, so it has to be set up afresh for each row.
            RECT rc { LVIR_BOUNDS, 0, 0, 0 };
            SendMessage(f.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc));
            int left = rc.left;
            for (int width : { 160, 120, 120 }) {
                RECT cell { left, rc.top, left + width, rc.bottom };
                // With no text and ETO_OPAQUE the call just fills the rectangle with the
                // background colour set above. From a left edge of 0 the cells span 0 to 160, 160
                // to 280 and 280 to 400.
                ExtTextOut(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
                left += width;
            }
        }
        ReleaseDC(f.list, dc);
    }
}
BENCHMARK(BM_FillCellRects)->Unit(benchmark::kMicrosecond);

}
