// A DC that holds back its erase: whatever the paint then draws, reads or blits, every
// pixel it reads and every pixel of the bitmap in the end are as storing the erase at once
// would have left them. Random paints on two identical bitmaps, one DC holding and one not.
#include "support/Canvas.h"

#include "gdi/Surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace test;

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 28;
constexpr COLORREF kErase = RGB(212, 208, 200);

// A bitmap with a paint DC over it (offset, clipped to `clip`) and a second DC over the
// whole of it, as a sibling window's; the paint DC holds its erase or not.
struct Side {
    gdi::Bitmap bitmap { kWidth, kHeight, kWhite };
    HDC paint;
    HDC sibling;
    std::vector<COLORREF> reads;

    Side(const gdi::Region& clip, bool hold)
        : paint(gdi::CreateSurfaceDC(&bitmap, POINT { 2, 1 }, clip))
        , sibling(gdi::CreateSurfaceDC(&bitmap, POINT { 0, 0 }, gdi::Region(bitmap.bounds())))
    {
        gdi::HoldEraseFill(paint, hold);
    }
    ~Side() { end(); }
    void end()
    {
        DeleteDC(paint);
        DeleteDC(sibling);
        paint = sibling = nullptr;
    }
};

void fill(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// One random drawing step, the same on both sides.
struct Step {
    int kind;
    RECT r;
    COLORREF color;

    void apply(Side& s) const
    {
        switch (kind) {
        case 0: // covers, narrows or splits what is held
            return fill(s.paint, r, color);
        case 1:
            return fill(s.sibling, r, color);
        case 2:
            PatBlt(s.paint, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
            return;
        case 3:
            SetPixel(s.paint, r.left, r.top, color);
            return;
        case 4:
            s.reads.push_back(GetPixel(s.paint, r.left, r.top));
            s.reads.push_back(GetPixel(s.sibling, r.right, r.bottom));
            return;
        case 5:
            SetTextColor(s.paint, color);
            SetBkMode(s.paint, r.right % 2 ? OPAQUE : TRANSPARENT);
            TextOut(s.paint, r.left, r.top, "Wg8|", 4);
            return;
        case 6:
            MoveToEx(s.paint, r.left, r.top, nullptr);
            LineTo(s.paint, r.right, r.bottom);
            return;
        case 7:
            BitBlt(s.paint, r.left, r.top, 9, 7, s.sibling, r.right, r.bottom, SRCCOPY);
            return;
        case 8:
            InvertRect(s.paint, &r);
            return;
        default: // the window system composing the screen
            gdi::StoreHeldFills();
            return;
        }
    }
};

TEST(HeldFill, APaintOverAHeldEraseGivesThePixelsOfAnEraseStoredAtOnce)
{
    std::mt19937 random(23);
    auto coord = [&](int limit) { return int(random() % unsigned(limit + 8)) - 4; };
    auto rect = [&] {
        int x0 = coord(kWidth), x1 = coord(kWidth), y0 = coord(kHeight), y1 = coord(kHeight);
        return RECT { std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
            std::max(y0, y1) + 1 };
    };
    int held_at_first = 0;
    for (int run = 0; run < 400; ++run) {
        // A clip of one rectangle, or of several: a frame round a hole.
        gdi::Region clip(RECT { 1, 2, kWidth - 3, kHeight - 1 });
        if (run % 2)
            clip.subtract(RECT { 10, 8, 30, 16 });
        Side held(clip, true);
        Side direct(clip, false);
        SCOPED_TRACE(testing::Message() << "run " << run);

        RECT erase = run % 3 ? RECT { -2, -1, kWidth, kHeight } : rect();
        for (Side* s : { &held, &direct }) {
            fill(s->paint, erase, kErase);
            if (run % 5 == 0) // an erase of more than one fill
                fill(s->paint, RECT { 4, 3, 20, 12 }, RGB(0, 0, 128));
            gdi::HoldEraseFill(s->paint, false);
        }
        held_at_first += held.bitmap.pixels != direct.bitmap.pixels;

        for (int step = 0; step < 14; ++step) {
            Step next { int(random() % 10), rect(), RGB(random() % 256, random() % 256, 77) };
            next.apply(held);
            next.apply(direct);
        }
        EXPECT_EQ(held.reads, direct.reads);
        held.end();
        direct.end();
        ASSERT_EQ(held.bitmap.pixels, direct.bitmap.pixels);
    }
    EXPECT_GT(held_at_first, 200) << "the erase was held back";
    EXPECT_FALSE(gdi::HoldEraseFill(nullptr, true));
}

}
