// Type-ahead in the list view: runs of 10 000 and 100 000 characters typed at one instant,
// as a script types them, into 100 rows. One letter again and again steps through the
// rows; a run of different letters keeps a prefix that stops matching. Each character
// must cost the same however long the run has grown (x_growth: the cost per character of
// the long run against the short one's; linear is 1).
#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

class List {
public:
    List()
    {
        RegisterListViewClass();
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchTypeAheadParent";
        RegisterClass(&wc);
        m_parent = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 460, 200,
            nullptr, nullptr, nullptr, nullptr);
        m_list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, 420,
            146, m_parent, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        LVCOLUMN column {};
        column.mask = LVCF_WIDTH;
        column.cx = 160;
        SendMessage(m_list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
        for (int row = 0; row < 100; ++row) {
            std::string text = "Line " + std::to_string(1000 + row);
            LVITEM item {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = text.data();
            SendMessage(m_list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    ~List() { DestroyWindow(m_parent); }

    // Seconds per character of `length` characters; the message time stands still, so
    // they are one run.
    double type(long length, bool repeated)
    {
        const std::string varied = "line 1042";
        auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < length; ++i) {
            char c = repeated ? 'l' : varied[size_t(i) % varied.size()];
            SendMessage(m_list, WM_CHAR, WPARAM(c), 0);
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / double(length);
    }

private:
    HWND m_parent = nullptr;
    HWND m_list = nullptr;
};

// Argument: 1 for one letter repeated, 0 for different letters.
void TypeAheadRun(benchmark::State& state)
{
    bool repeated = state.range(0) != 0;
    double short_run = 0, long_run = 0;
    for (auto _ : state) {
        short_run = List().type(10000, repeated);
        long_run = List().type(100000, repeated);
    }
    state.counters["ns_per_char_10k"] = short_run * 1e9;
    state.counters["ns_per_char_100k"] = long_run * 1e9;
    state.counters["x_growth"] = long_run / short_run;
}
BENCHMARK(TypeAheadRun)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}
