// The cost of the class library's dispatch: an unhandled message sent to a window whose
// class has two message-map layers over CWnd's reaches DefWindowProc; compared with one
// virtual call and with the same message sent to a window without the class library.
#include "afx/afxwin.h"

#include <benchmark/benchmark.h>

namespace {

class Layer1 : public CWnd {
protected:
    afx_msg void OnPaint() { Default(); }
    afx_msg void OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
    afx_msg void OnDestroy() { Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Layer1, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class Layer2 : public Layer1 {
protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd) { CWnd::OnKillFocus(pNewWnd); }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam) { CWnd::OnSysCommand(nID, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Layer2, Layer1)
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

constexpr UINT kUnhandled = WM_USER + 77;

}

// Outside the anonymous namespace, so the optimiser cannot see that Derived is the only
// override and turn the virtual call into a direct one.
namespace bench_dispatch {

struct Base {
    virtual ~Base() = default;
    virtual LRESULT call(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

struct Derived : Base {
    // Out of line and opaque to the optimiser: otherwise GCC proves the body pure, calls it
    // once before the loop and times an empty loop.
    [[gnu::noipa]] LRESULT call(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return static_cast<LRESULT>(message + wParam) + lParam;
    }
};

}

namespace {

void BM_VirtualCall(benchmark::State& state)
{
    bench_dispatch::Derived derived;
    bench_dispatch::Base* base = &derived;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(base->call(kUnhandled, 1, 2));
    }
}
BENCHMARK(BM_VirtualCall);

void BM_SendUnhandledThroughTwoMapLayers(benchmark::State& state)
{
    Layer2 wnd;
    if (!wnd.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
        state.SkipWithError("window not created");
        return;
    }
    HWND hWnd = wnd.m_hWnd;
    for (auto _ : state)
        benchmark::DoNotOptimize(::SendMessage(hWnd, kUnhandled, 1, 2));
    wnd.DestroyWindow();
}
BENCHMARK(BM_SendUnhandledThroughTwoMapLayers);

void BM_SendUnhandledWithoutTheClassLibrary(benchmark::State& state)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.lpszClassName = "BenchPlain";
    ::RegisterClass(&wc);
    HWND hWnd = ::CreateWindowEx(
        0, "BenchPlain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(::SendMessage(hWnd, kUnhandled, 1, 2));
    ::DestroyWindow(hWnd);
}
BENCHMARK(BM_SendUnhandledWithoutTheClassLibrary);

}
