// Window-system speed: SendMessage of a message nobody handles, down to DefWindowProc,
// against a virtual call; and invalidating and repainting one 420 x 16 row of a child
// window against filling that row's pixels (the repaint should cost at most twice the
// fill plus the handler's own drawing: no whole-window work for a small update).
#include "gdi/Surface.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kRowWidth = 420;
constexpr int kRowHeight = 16;
const RECT kRow { 0, 64, kRowWidth, 64 + kRowHeight };

LRESULT CALLBACK row_painter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    FillRect(hdc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    EndPaint(hwnd, &ps);
    return 0;
}

const char* register_classes()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = "BenchPlain";
        RegisterClass(&wc);
        wc.lpfnWndProc = row_painter;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchRows";
        RegisterClass(&wc);
        done = true;
    }
    return "BenchPlain";
}

// A dialog-sized window with a list-sized child, as in the program.
struct Scene {
    HWND top;
    HWND list;
    Scene()
    {
        register_classes();
        top = CreateWindowEx(WS_EX_DLGMODALFRAME, "BenchPlain", "Bench",
            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 500, 400, nullptr, nullptr,
            nullptr, nullptr);
        list = CreateWindowEx(WS_EX_CLIENTEDGE, "BenchRows", "", WS_CHILD | WS_VISIBLE, 20, 20,
            kRowWidth + 4, 300, top, nullptr, nullptr, nullptr);
        RedrawWindow(top, nullptr, nullptr,
            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    ~Scene() { DestroyWindow(top); }
};

struct Base {
    virtual ~Base() = default;
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

struct Derived : Base {
    LRESULT handle(UINT message, WPARAM wParam, LPARAM) override
    {
        return message == 0xFFFF ? LRESULT(wParam) : 0;
    }
};

void VirtualCall(benchmark::State& state)
{
    Derived derived;
    Base* volatile base = &derived;
    UINT message = WM_USER + 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(base->handle(message, 1, 2));
}
BENCHMARK(VirtualCall);

void SendMessageToDefWindowProc(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(scene.top, WM_USER + 5, 1, 2));
}
BENCHMARK(SendMessageToDefWindowProc);

void InvalidateAndRepaintRow420x16(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        InvalidateRect(scene.list, &kRow, FALSE);
        UpdateWindow(scene.list);
    }
}
BENCHMARK(InvalidateAndRepaintRow420x16);

void FillRowPixels420x16(benchmark::State& state)
{
    gdi::Bitmap bitmap(500, 400);
    uint32_t color = GetSysColor(COLOR_HIGHLIGHT);
    for (auto _ : state) {
        for (int y = 20 + kRow.top; y < 20 + kRow.bottom; ++y)
            std::fill(bitmap.row(y) + 22, bitmap.row(y) + 22 + kRowWidth, color);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillRowPixels420x16);

// The handler's own drawing alone: FillRect of the row through a DC.
void FillRectRow420x16(benchmark::State& state)
{
    gdi::Bitmap bitmap(500, 400);
    HDC hdc = gdi::CreateSurfaceDC(&bitmap, { 22, 20 }, gdi::Region(bitmap.bounds()));
    for (auto _ : state) {
        FillRect(hdc, &kRow, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        benchmark::ClobberMemory();
    }
    DeleteDC(hdc);
}
BENCHMARK(FillRectRow420x16);

}
