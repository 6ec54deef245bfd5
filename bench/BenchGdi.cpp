// Drawing-surface speed: FillSolidRect against a plain loop of 32-bit stores (target:
// within 2x), and DrawText of a cell's text against one FillSolidRect of the cell
// (target: within 10x, glyphs coming from the cache).
#include "afx/Dc.h"
#include "gdi/Surface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 146;
// One list cell: a third of the list's width, one row high.
const CRect kCell(0, 0, 140, 17);

struct Target {
    gdi::Bitmap bitmap { kWidth + 20, kHeight + 20, RGB(255, 255, 255) };
    HDC hdc = gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds()));
    ~Target() { DeleteDC(hdc); }
};

void FillSolidRect420x146(benchmark::State& state)
{
    Target target;
    CDC* dc = CDC::FromHandle(target.hdc);
    CRect rect(10, 10, 10 + kWidth, 10 + kHeight);
    COLORREF color = 0;
    for (auto _ : state) {
        dc->FillSolidRect(rect, color++ & 0xFFFFFF);
        benchmark::ClobberMemory();
    }
    CDC::DeleteTempMap();
}
BENCHMARK(FillSolidRect420x146);

void PlainStoreLoop420x146(benchmark::State& state)
{
    Target target;
    uint32_t color = 0;
    for (auto _ : state) {
        uint32_t value = color++ & 0xFFFFFF;
        for (int y = 10; y < 10 + kHeight; ++y) {
            uint32_t* row = target.bitmap.row(y);
            for (int x = 10; x < 10 + kWidth; ++x)
                row[x] = value;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainStoreLoop420x146);

void FillSolidRectCell(benchmark::State& state)
{
    Target target;
    CDC* dc = CDC::FromHandle(target.hdc);
    for (auto _ : state) {
        dc->FillSolidRect(kCell, RGB(0, 0, 128));
        benchmark::ClobberMemory();
    }
    CDC::DeleteTempMap();
}
BENCHMARK(FillSolidRectCell);

void DrawTextCell(benchmark::State& state)
{
    Target target;
    CDC* dc = CDC::FromHandle(target.hdc);
    CString text = "SubLine 9-2";
    CRect cell = kCell;
    dc->DrawText(text, cell, DT_SINGLELINE | DT_VCENTER); // the glyphs enter the cache
    for (auto _ : state) {
        dc->DrawText(text, cell, DT_SINGLELINE | DT_VCENTER);
        benchmark::ClobberMemory();
    }
    CDC::DeleteTempMap();
}
BENCHMARK(DrawTextCell);

}
