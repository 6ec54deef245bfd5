// Regions: set operations checked against a pixel model with random rectangles, and
// the HRGN functions.
#include "gdi/Region.h"
#include "gdi/wingdi.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Applies random set operations to a region and, in step, to a plain set of pixels on a 24 by 24
// area, then checks that both cover the same pixels. The set is slow but simple enough to serve as
// the reference. Further tests pin down what random steps do not show: merging of touching
// rectangles, equality, offsets and the results of the HRGN functions. Right and bottom edges are
// exclusive throughout.
constexpr int kSize = 24;

// The reference: the set of pixels a region should cover.
using Pixels = std::set<std::pair<int, int>>;

// Lists the pixels of a rectangle, cut to the test area: { -2, 3, 2, 5 } gives x = 0 and 1 at y =
// 3 and 4. An empty rectangle gives an empty set.
Pixels pixels_of(const RECT& r)
{
    Pixels out;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, kSize); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, kSize); ++x)
            out.insert({ x, y });
    return out;
}

// Asks contains for each point instead of walking rects(), so the check in expect_well_formed does
// not depend on how the region is cut up.
Pixels pixels_of(const gdi::Region& region)
{
    Pixels out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (region.contains({ x, y }))
                out.insert({ x, y });
    return out;
}

// The rectangles never overlap, so the area is the pixel count.
void expect_well_formed(const gdi::Region& region, const Pixels& expected)
{
    EXPECT_EQ(pixels_of(region), expected);
    // Holds only for a region inside the test area: area counts pixels beyond it, which pixels_of
    // cannot see. Callers therefore clip first.
    EXPECT_EQ(region.area(), static_cast<long long>(expected.size()));
    for (const RECT& r : region.rects())
        EXPECT_TRUE(r.right > r.left && r.bottom > r.top);
    EXPECT_EQ(region.is_empty(), expected.empty());
}

TEST(Region, RandomOperationsMatchThePixelModel)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Reaches two beyond the area on either side, so rectangles also stick out over its edges.
    std::uniform_int_distribution<int> coord(-2, kSize + 2);
    auto rect = [&] {
        // Declarators are evaluated from left to right, which keeps the order of the draws
        // defined; arguments of one function call would not.
        int a = coord(random), b = coord(random), c = coord(random), d = coord(random);
        // Sorting the coordinates gives a proper rectangle. Equal ones give an empty rectangle,
        // which the operations must handle as well.
        return RECT { std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d) };
    };
    size_t most_rects = 0;
    for (int run = 0; run < 200; ++run) {
        gdi::Region region;
        Pixels model;
        for (int step = 0; step < 6; ++step) {
            RECT r = rect();
            Pixels p = pixels_of(r);
            switch (random() % 4) {
            case 0:
                region.add(r);
                model.insert(p.begin(), p.end());
                break;
            case 1: {
                region.subtract(r);
                Pixels rest;
                for (auto px : model)
                    if (!p.count(px))
                        rest.insert(px);
                model = rest;
                break;
            }
            case 2: {
                region.intersect(r);
                Pixels both;
                for (auto px : model)
                    if (p.count(px))
                        both.insert(px);
                model = both;
                break;
            }
            case 3: {
                RECT other = rect();
                // Intersects with a region of up to two rectangles instead of a single one. In the
                // model a pixel stays if either rectangle has it.
                gdi::Region two(r);
                two.add(other);
                region.intersect(two);
                Pixels q = pixels_of(other);
                Pixels both;
                for (auto px : model)
                    if (p.count(px) || q.count(px))
                        both.insert(px);
                model = both;
                break;
            }
            }
            // The model clips at the test area; keep the region inside it as well.
            region.intersect(RECT { 0, 0, kSize, kSize });
            expect_well_formed(region, model);
            // A few rectangles live in the region itself, more on the heap: copies and
            // moves keep them either way.
            gdi::Region copied(region);
            // Starts with other content, so the assignment has to replace something and not just
            // fill an empty region.
            gdi::Region assigned(RECT { 1, 1, 2, 2 });
            assigned = copied;
            gdi::Region moved(std::move(copied));
            gdi::Region move_assigned(RECT { 3, 3, 5, 5 });
            move_assigned = std::move(assigned);
            // The two moved-to regions are checked; their sources are not looked at again after
            // the move.
            expect_well_formed(moved, model);
            expect_well_formed(move_assigned, model);
            most_rects = std::max(most_rects, region.rects().size());
        }
    }
    // Guards the test itself: if the random steps never produced more than four rectangles, the
    // copies and moves above would not have covered heap storage.
    EXPECT_GT(most_rects, 4u) << "no region outgrew its own room";
}

TEST(Region, UnionOfRowsStaysOneRectangle)
{
    gdi::Region region;
    // Each row starts where the last one ended, the final one spanning 833 to 850. Rows of the
    // same width must merge, or a long list would pile up 50 rectangles.
    for (int row = 0; row < 50; ++row)
        region.add(RECT { 0, row * 17, 400, row * 17 + 17 });
    EXPECT_EQ(region.rects().size(), 1u);
    RECT expected { 0, 0, 400, 850 };
    RECT bounds = region.bounds();
    EXPECT_TRUE(EqualRect(&bounds, &expected));
}

TEST(Region, EqualityIgnoresHowRectanglesAreCut)
{
    gdi::Region whole(RECT { 0, 0, 10, 10 });
    // The three pieces tile the square without overlap: 40 + 18 + 42 = 100 pixels, cut differently
    // from the single rectangle.
    gdi::Region pieces(RECT { 0, 0, 10, 4 });
    pieces.add(RECT { 0, 4, 3, 10 });
    pieces.add(RECT { 3, 4, 10, 10 });
    EXPECT_TRUE(whole == pieces);
    // Takes away one corner pixel. The bounds stay the same, so comparing bounds alone would miss
    // the difference.
    pieces.subtract(RECT { 9, 9, 10, 10 });
    EXPECT_FALSE(whole == pieces);
    gdi::Region shifted = whole;
    shifted.offset(3, -2);
    RECT moved { 3, -2, 13, 8 };
    RECT bounds = shifted.bounds();
    EXPECT_TRUE(EqualRect(&bounds, &moved));
    // (12,7) is the last pixel of the shifted square. Starting at x = 13 touches its exclusive
    // right edge and shares no pixel.
    EXPECT_TRUE(shifted.intersects(RECT { 12, 7, 20, 20 }));
    EXPECT_FALSE(shifted.intersects(RECT { 13, 7, 20, 20 }));
}

TEST(Region, HrgnFunctions)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so the target is created first, empty.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int type;
        long long area;
    } cases[] = {
        { RGN_AND, SIMPLEREGION, 25 },
        { RGN_OR, COMPLEXREGION, 175 },
        { RGN_DIFF, COMPLEXREGION, 75 },
        { RGN_XOR, COMPLEXREGION, 150 },
        { RGN_COPY, SIMPLEREGION, 100 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.type) << c.mode;
        EXPECT_EQ(gdi::RegionFromHandle(out)->area(), c.area) << c.mode;
    }
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_OR), ERROR);
    RECT box;
    // Moves the region in place, so from here on a covers { 2, 3, 12, 13 }.
    EXPECT_EQ(OffsetRgn(a, 2, 3), SIMPLEREGION);
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    RECT expected { 2, 3, 12, 13 };
    EXPECT_TRUE(EqualRect(&box, &expected));
    EXPECT_TRUE(PtInRegion(a, 2, 3));
    EXPECT_FALSE(PtInRegion(a, 12, 3));
    EXPECT_TRUE(RectInRegion(b, &expected));
    // The corners come in reversed and must be put in order; b then equals the shifted a.
    EXPECT_TRUE(SetRectRgn(b, 12, 13, 2, 3));
    EXPECT_TRUE(EqualRgn(a, b));
    EXPECT_EQ(GetObjectType(a), DWORD(OBJ_REGION));
    for (HRGN h : { a, b, out })
        EXPECT_TRUE(DeleteObject(h));
    // The handle is dead after the loop, and the calls that follow must report failure in their
    // own way: FALSE or ERROR.
    EXPECT_FALSE(DeleteObject(a));
    EXPECT_EQ(GetRgnBox(a, &box), ERROR);
    EXPECT_FALSE(PtInRegion(a, 0, 0));
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
}

}
