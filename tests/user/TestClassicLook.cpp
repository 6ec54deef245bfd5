// DrawEdge and DrawFrameControl: the pixels of each edge kind and of the frame controls.
#include "TestClassicLookSupport.h"

#include "user/ClassicLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace classic_test;
using namespace user;
using C = DistinctColors;

namespace {

// Builds a new set, so the result can be compared whole with the pixels read from another canvas.
PixelSet shifted(const PixelSet& pixels, int dx, int dy)
{
    PixelSet out;
    for (auto [x, y] : pixels)
        out.insert({ x + dx, y + dy });
    return out;
}

// Right and bottom lie one past the last pixel, so sizes are plain differences: columns 4 to 7
// give left 4, right 8, width 4. An empty set leaves the starting values, an inverted rectangle
// and not a zero one.
RECT bounds_of(const PixelSet& pixels)
{
    RECT r { 1 << 20, 1 << 20, -(1 << 20), -(1 << 20) };
    for (auto [x, y] : pixels) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
    return r;
}

// ---- DrawEdge

struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
    // A ring's _tl colour belongs to its top and left lines, its _br colour to its bottom and
    // right lines. `middle` is what lies inside both rings, kUntouched where the edge does not
    // fill it.
    COLORREF outer_tl, outer_br, inner_tl, inner_br, middle;
};

// The rectangle (1,1)-(7,7) on an 8x8 canvas: outer ring at 1 and 6, inner ring at 2 and 5.
const EdgeCase kEdges[] = {
    { "raised (window frame)", EDGE_RAISED, BF_RECT, C::kLight, C::kDkShadow, C::kHilight,
        C::kShadow, kUntouched },
    { "sunken (field)", EDGE_SUNKEN, BF_RECT, C::kShadow, C::kHilight, C::kDkShadow, C::kLight,
        kUntouched },
    { "etched", EDGE_ETCHED, BF_RECT, C::kShadow, C::kHilight, C::kHilight, C::kShadow,
        kUntouched },
    { "bump", EDGE_BUMP, BF_RECT, C::kLight, C::kDkShadow, C::kDkShadow, C::kLight, kUntouched },
    { "raised soft (push button)", EDGE_RAISED, BF_RECT | BF_SOFT, C::kHilight, C::kDkShadow,
        C::kLight, C::kShadow, kUntouched },
    { "sunken soft", EDGE_SUNKEN, BF_RECT | BF_SOFT, C::kDkShadow, C::kHilight, C::kShadow,
        C::kLight, kUntouched },
    { "raised with middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, C::kLight, C::kDkShadow, C::kHilight,
        C::kShadow, C::kFace },
    { "flat", EDGE_RAISED, BF_RECT | BF_FLAT | BF_MIDDLE, C::kShadow, C::kShadow, C::kFace,
        C::kFace, C::kFace },
    { "mono", EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE, C::kFrame, C::kFrame, C::kWindow,
        C::kWindow, C::kWindow },
};

// GoogleTest finds this through the argument's namespace and prints the case by name when it
// fails.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class DrawEdgeTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    // A member, so that it is in place before the body draws: DrawEdge reads the system colours at
    // the moment of drawing.
    DistinctColors colors;
};

TEST_P(DrawEdgeTest, RingsTakeTheirColoursAndTheBottomRightOwnsTheOffCorners)
{
    const EdgeCase& c = GetParam();
    Canvas canvas(8, 8, kUntouched);
    RECT rect { 1, 1, 7, 7 };
    ASSERT_TRUE(DrawEdge(canvas.dc(), &rect, c.edge, c.flags));
    canvas.save(std::string("edge-") + c.name);

    struct Probe {
        int x, y;
        COLORREF expected;
    };
    // Two lines meet at each corner and one must win. The top-left corner takes the _tl colour;
    // the top-right and bottom-left ones, (6,1) and (1,6), take _br, as do (5,2) and (2,5) in the
    // inner ring. The last four probes lie just outside the rectangle.
    const Probe probes[] = {
        { 3, 1, c.outer_tl },
        { 1, 4, c.outer_tl },
        { 1, 1, c.outer_tl },
        { 4, 6, c.outer_br },
        { 6, 3, c.outer_br },
        { 6, 1, c.outer_br },
        { 1, 6, c.outer_br },
        { 3, 2, c.inner_tl },
        { 2, 4, c.inner_tl },
        { 2, 2, c.inner_tl },
        { 4, 5, c.inner_br },
        { 5, 3, c.inner_br },
        { 5, 2, c.inner_br },
        { 2, 5, c.inner_br },
        { 3, 3, c.middle },
        { 4, 4, c.middle },
        { 0, 0, kUntouched },
        { 7, 7, kUntouched },
        { 0, 4, kUntouched },
        { 4, 7, kUntouched },
    };
    for (const Probe& p : probes)
        EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
    // Without BF_ADJUST the rectangle is left alone.
    EXPECT_EQ(rect.left, 1);
    // Left and bottom stand for all four sides here; the adjusting cases have their own test
    // below.
    EXPECT_EQ(rect.bottom, 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawEdgeTest, ::testing::ValuesIn(kEdges));

// Starting from (1,1)-(9,9), two rings on all sides take 2 from each, giving (3,3)-(7,7), and a
// single ring takes 1, giving (2,2)-(8,8). A side that is not drawn keeps its coordinate, so top
// and left alone give (3,3)-(9,9).
TEST(DrawEdge, AdjustShrinksByTheRingsOnTheSidesDrawn)
{
    DistinctColors colors;
    Canvas canvas(10, 10, kUntouched);
    struct {
        UINT edge, flags;
        RECT expected;
    } cases[] = {
        { EDGE_SUNKEN, BF_RECT | BF_ADJUST, { 3, 3, 7, 7 } },
        { BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, { 2, 2, 8, 8 } },
        { EDGE_RAISED, BF_TOP | BF_LEFT | BF_ADJUST, { 3, 3, 9, 9 } },
        { EDGE_RAISED, BF_BOTTOMRIGHT | BF_ADJUST, { 1, 1, 7, 7 } },
    };
    for (auto& c : cases) {
        // Made anew for each case because the call changes it. The canvas can be shared, as no
        // pixel is looked at.
        RECT rect { 1, 1, 9, 9 };
        ASSERT_TRUE(DrawEdge(canvas.dc(), &rect, c.edge, c.flags));
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST(DrawEdge, SidesLeftOutAreNotDrawnAndTheOthersRunToTheEnd)
{
    DistinctColors colors;
    Canvas canvas(8, 8, kUntouched);
    RECT rect { 1, 1, 7, 7 };
    DrawEdge(canvas.dc(), &rect, BDR_RAISEDINNER, BF_TOP | BF_LEFT);
    // A lone inner border sits on the outermost pixels.
    EXPECT_EQ(canvas.at(1, 1), C::kHilight);
    // No right side: the top line reaches the last column, and the last row stays empty.
    EXPECT_EQ(canvas.at(6, 1), C::kHilight);
    // The left line likewise runs down to the last row, as there is no bottom line to own that
    // corner.
    EXPECT_EQ(canvas.at(1, 6), C::kHilight);
    // (6,6) lies only on the right and bottom lines, which were not asked for, and (2,2) only
    // where a second ring would run.
    EXPECT_EQ(canvas.at(6, 6), kUntouched);
    EXPECT_EQ(canvas.at(2, 2), kUntouched);
}

TEST(DrawEdge, ColoursAreReadWhenDrawing)
{
    DistinctColors colors;
    Canvas canvas(4, 4, kUntouched);
    RECT rect { 0, 0, 4, 4 };
    // Declared after `colors`, so it is destroyed first and hands back the shadow colour it found
    // before `colors` goes.
    test::SysColors changed({ { COLOR_3DSHADOW, RGB(5, 6, 7) } });
    DrawEdge(canvas.dc(), &rect, BDR_SUNKENOUTER, BF_RECT);
    EXPECT_EQ(canvas.at(0, 0), RGB(5, 6, 7));
}

TEST(DrawEdge, BadArgumentsFailAndDrawNothing)
{
    DistinctColors colors;
    Canvas canvas(4, 4, kUntouched);
    RECT rect { 0, 0, 4, 4 };
    EXPECT_FALSE(DrawEdge(canvas.dc(), nullptr, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DrawEdge(reinterpret_cast<HDC>(0x1234), &rect, EDGE_RAISED, BF_RECT));
    RECT inverted { 4, 4, 0, 0 };
    // An inverted rectangle is not an error: the call succeeds but paints nothing, not even the
    // middle, so all 4 x 4 = 16 pixels keep their fill.
    EXPECT_TRUE(DrawEdge(canvas.dc(), &inverted, EDGE_RAISED, BF_RECT | BF_MIDDLE));
    EXPECT_EQ(canvas.pixels_of(kUntouched).size(), 16u);
}

// ---- DrawFrameControl: push buttons

TEST(FrameControlPushButton, RaisedWithWhiteOuterTopLeftAndPressedFlat)
{
    DistinctColors colors;
    struct {
        UINT state;
        COLORREF outer_tl, outer_br, inner_tl, inner_br;
    } cases[] = {
        { DFCS_BUTTONPUSH, C::kHilight, C::kDkShadow, C::kLight, C::kShadow },
        { DFCS_BUTTONPUSH | DFCS_PUSHED, C::kFrame, C::kFrame, C::kShadow, C::kShadow },
    };
    for (auto& c : cases) {
        Canvas canvas(12, 10, kUntouched);
        RECT rect { 0, 0, 12, 10 };
        ASSERT_TRUE(DrawFrameControl(canvas.dc(), &rect, DFC_BUTTON, c.state));
        // The outer ring lies on row 0, column 0, row 9 and column 11, the inner one a pixel
        // further in. The pushed case has the same colour on opposite sides of each ring, which is
        // what makes it look flat.
        EXPECT_EQ(canvas.at(5, 0), c.outer_tl);
        EXPECT_EQ(canvas.at(0, 5), c.outer_tl);
        EXPECT_EQ(canvas.at(5, 9), c.outer_br);
        EXPECT_EQ(canvas.at(11, 5), c.outer_br);
        EXPECT_EQ(canvas.at(5, 1), c.inner_tl);
        EXPECT_EQ(canvas.at(10, 5), c.inner_br);
        EXPECT_EQ(canvas.at(5, 5), C::kFace);
        EXPECT_EQ(rect.left, 0) << "no DFCS_ADJUSTRECT";
    }
}

// The edge is two rings wide, so 2 comes off each side: 12 x 10 leaves (2,2)-(10,8).
TEST(FrameControlPushButton, AdjustRectLeavesTheFace)
{
    DistinctColors colors;
    Canvas canvas(12, 10, kUntouched);
    RECT rect { 0, 0, 12, 10 };
    DrawFrameControl(canvas.dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 8);
}

// ---- check boxes and radio buttons

struct Drawn {
    // Starts as kUntouched all over, so pixels the control leaves alone can be told from painted
    // ones. The constructor draws the control over the full canvas.
    Canvas canvas;
    Drawn(int w, int h, UINT type, UINT state)
        : canvas(w, h, kUntouched)
    {
        RECT rect { 0, 0, w, h };
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(DrawFrameControl(canvas.dc(), &rect, type, state));
    }
};

TEST(FrameControlCheckBox, SunkenFieldWithAMarkOnlyWhenChecked)
{
    DistinctColors colors;
    Drawn plain(13, 13, DFC_BUTTON, DFCS_BUTTONCHECK);
    Drawn checked(13, 13, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    checked.canvas.save("checkbox-checked");

    // Field edge: sunken outer + sunken inner.
    EXPECT_EQ(plain.canvas.at(6, 0), C::kShadow);
    EXPECT_EQ(plain.canvas.at(6, 12), C::kHilight);
    EXPECT_EQ(plain.canvas.at(1, 6), C::kDkShadow);
    EXPECT_EQ(plain.canvas.at(11, 6), C::kLight);
    EXPECT_TRUE(plain.canvas.pixels_of(C::kWindowText).empty());
    // The two rings take 2 pixels a side, 13 - 4 = 9, and without a mark the whole interior keeps
    // the window colour.
    EXPECT_EQ(plain.canvas.pixels_of(C::kWindow).size(), 81u) << "9x9 white interior";

    PixelSet mark = checked.canvas.pixels_of(C::kWindowText);
    ASSERT_FALSE(mark.empty());
    // The interior spans columns and rows 2 to 10, so a mark one pixel clear of the edge stays
    // within 3 to 9, which as exclusive bounds is 3 and 10.
    RECT box = bounds_of(mark);
    // The mark sits inside the interior with a pixel of white around it.
    EXPECT_GE(box.left, 3);
    EXPECT_GE(box.top, 3);
    EXPECT_LE(box.right, 10);
    EXPECT_LE(box.bottom, 10);
    // A check: its lowest pixel is left of centre, its highest at the right.
    EXPECT_TRUE(mark.count({ box.right - 1, box.top }));
    // An empty top-left corner beside a set top-right one tells a check from a filled block or a
    // symmetric cross.
    EXPECT_FALSE(mark.count({ box.left, box.top }));
    // Everything else is as unchecked.
    EXPECT_EQ(checked.canvas.pixels_of(C::kWindow).size() + mark.size(), 81u);
}

TEST(FrameControlCheckBox, InactiveAndPushedTurnTheInteriorToFace)
{
    DistinctColors colors;
    Drawn active(13, 13, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    Drawn inactive(13, 13, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    Drawn pushed(13, 13, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED);
    // The field's edge already holds shadow pixels, so the greyed mark shows as an increase: the
    // active box's shadow count plus the size of its mark.
    EXPECT_EQ(inactive.canvas.pixels_of(C::kShadow).size(),
        active.canvas.pixels_of(C::kShadow).size() + active.canvas.pixels_of(C::kWindowText).size())
        << "the greyed mark is 3DSHADOW where the active one is WINDOWTEXT";
    EXPECT_EQ(inactive.canvas.at(3, 3), C::kFace);
    EXPECT_EQ(pushed.canvas.at(6, 6), C::kFace);
    EXPECT_TRUE(pushed.canvas.pixels_of(C::kWindow).empty());
}

TEST(FrameControlCheckBox, StaysSquareInAWideRectangle)
{
    DistinctColors colors;
    Drawn wide(21, 13, DFC_BUTTON, DFCS_BUTTONCHECK);
    // The box takes the shorter side, 13, and is centred: (21 - 13) / 2 = 4, so it covers columns
    // 4 to 16, and 3 and 17 stay untouched.
    EXPECT_EQ(wide.canvas.at(3, 6), kUntouched);
    EXPECT_EQ(wide.canvas.at(4, 6), C::kShadow);
    EXPECT_EQ(wide.canvas.at(16, 6), C::kHilight);
    EXPECT_EQ(wide.canvas.at(17, 6), kUntouched);
}

// With an even side of 12 the centre falls between pixels 5 and 6, so the mirror of x is 11 - x.
// The two halves have to meet there without a shared middle line.
TEST(FrameControlRadio, RoundFieldWithADotWhenChecked)
{
    DistinctColors colors;
    Drawn plain(12, 12, DFC_BUTTON, DFCS_BUTTONRADIO);
    Drawn checked(12, 12, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    checked.canvas.save("radio-checked");

    // Round: the corners stay as they were, the edge midpoints are drawn.
    for (auto [x, y] : { std::pair { 0, 0 }, { 11, 0 }, { 0, 11 }, { 11, 11 } })
        EXPECT_EQ(plain.canvas.at(x, y), kUntouched);
    EXPECT_EQ(plain.canvas.at(5, 0), C::kShadow);
    EXPECT_EQ(plain.canvas.at(0, 5), C::kShadow);
    EXPECT_EQ(plain.canvas.at(6, 11), C::kHilight);
    EXPECT_EQ(plain.canvas.at(11, 6), C::kHilight);
    EXPECT_EQ(plain.canvas.at(5, 1), C::kDkShadow);
    EXPECT_EQ(plain.canvas.at(10, 6), C::kLight);
    // The shape is symmetric about both axes, and a half turn takes each ring colour to its
    // partner: no lump where the halves meet.
    const std::map<COLORREF, COLORREF> partner
        = { { C::kShadow, C::kHilight }, { C::kHilight, C::kShadow }, { C::kDkShadow, C::kLight },
              { C::kLight, C::kDkShadow }, { C::kWindow, C::kWindow } };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            COLORREF here = plain.canvas.at(x, y);
            EXPECT_EQ(here == kUntouched, plain.canvas.at(11 - x, y) == kUntouched)
                << x << "," << y;
            EXPECT_EQ(here == kUntouched, plain.canvas.at(x, 11 - y) == kUntouched)
                << x << "," << y;
            // The outline's symmetry is checked first, for untouched pixels too; those have no
            // partner colour, so the rest applies to painted ones only.
            if (here == kUntouched)
                continue;
            // Fatal, since partner.at() below would throw for a colour that is not in the table.
            ASSERT_TRUE(partner.count(here)) << x << "," << y;
            // A half turn takes (x, y) to (11 - x, 11 - y): the shadow pixel at (5,0) faces the
            // hilight one at (6,11).
            EXPECT_EQ(plain.canvas.at(11 - x, 11 - y), partner.at(here)) << x << "," << y;
        }
    // Each ring is one colour along the top and another along the bottom.
    for (int x = 4; x < 8; ++x) {
        // Columns 4 to 7 are the middle third, clear of the curves, so both rings run straight
        // there: outer on rows 0 and 11, inner on rows 1 and 10.
        EXPECT_EQ(plain.canvas.at(x, 0), C::kShadow);
        EXPECT_EQ(plain.canvas.at(x, 1), C::kDkShadow);
        EXPECT_EQ(plain.canvas.at(x, 10), C::kLight);
        EXPECT_EQ(plain.canvas.at(x, 11), C::kHilight);
    }

    EXPECT_TRUE(plain.canvas.pixels_of(C::kWindowText).empty());
    // The dot fills a 4 x 4 box from 4 to 8, with 4 pixels left on every side of the 12.
    PixelSet dot = checked.canvas.pixels_of(C::kWindowText);
    EXPECT_EQ(bounds_of(dot).left, 4);
    EXPECT_EQ(bounds_of(dot).right, 8);
    EXPECT_EQ(bounds_of(dot).top, 4);
    EXPECT_EQ(bounds_of(dot).bottom, 8);
}

// ---- scroll arrows

struct ArrowCase {
    UINT state;
    // Unit step from the arrow's base toward its apex.
    int dx, dy;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << "state " << c.state; }

// One body serves all the arrows; the parameter's dx and dy tell it which way the glyph points.
class FrameControlArrowTest : public ::testing::TestWithParam<ArrowCase> { };

TEST_P(FrameControlArrowTest, TriangleNarrowsTowardItsApex)
{
    DistinctColors colors;
    const ArrowCase& c = GetParam();
    Drawn button(16, 16, DFC_SCROLL, c.state);
    // Arrow buttons keep the hard 3DLIGHT outer line at the top left.
    EXPECT_EQ(button.canvas.at(8, 0), C::kLight);
    EXPECT_EQ(button.canvas.at(8, 1), C::kHilight);
    EXPECT_EQ(button.canvas.at(15, 8), C::kDkShadow);

    PixelSet glyph = button.canvas.pixels_of(C::kBtnText);
    RECT box = bounds_of(glyph);
    // Measuring along and across the arrow's axis, not by width and height, lets the same numbers
    // hold for every direction.
    bool vertical = c.dx == 0;
    int along = vertical ? box.bottom - box.top : box.right - box.left;
    int across = vertical ? box.right - box.left : box.bottom - box.top;
    EXPECT_EQ(along, 4);
    EXPECT_EQ(across, 7);
    // Centred within a pixel.
    EXPECT_LE(std::abs((box.left + box.right) - 16), 1);
    // Left plus right is twice the centre, so nothing is lost to halving. A span of 7 in 16 cannot
    // be exactly centred: 4 to 11 sums to 15, one off.
    EXPECT_LE(std::abs((box.top + box.bottom) - 16), 1);
    // Each line toward the apex is two pixels shorter.
    for (int step = 0; step < along; ++step) {
        int count = 0;
        for (auto [x, y] : glyph) {
            // The distance of this pixel's line from the arrow's base. An up arrow has its base at
            // the bottom, so the row box.bottom - 1 gives 0 and rows above it count up; a down
            // arrow counts from box.top.
            int base = vertical ? (c.dy < 0 ? box.bottom - 1 - y : y - box.top)
                                : (c.dx < 0 ? box.right - 1 - x : x - box.left);
            count += base == step;
        }
        // Steps 0 to 3 hold 7, 5, 3 and 1 pixels, 16 in all, ending in a single-pixel apex.
        EXPECT_EQ(count, 7 - 2 * step);
    }
}

// The combo box arrow has a state of its own but points down, so it shares the direction of
// DFCS_SCROLLDOWN.
INSTANTIATE_TEST_SUITE_P(Directions, FrameControlArrowTest,
    ::testing::Values(ArrowCase { DFCS_SCROLLUP, 0, -1 }, ArrowCase { DFCS_SCROLLDOWN, 0, 1 },
        ArrowCase { DFCS_SCROLLLEFT, -1, 0 }, ArrowCase { DFCS_SCROLLRIGHT, 1, 0 },
        ArrowCase { DFCS_SCROLLCOMBOBOX, 0, 1 }));

TEST(FrameControlArrow, PushedIsFlatWithTheGlyphOnePixelDownRight)
{
    DistinctColors colors;
    Drawn up(16, 16, DFC_SCROLL, DFCS_SCROLLUP);
    Drawn pushed(16, 16, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
    EXPECT_EQ(pushed.canvas.at(8, 0), C::kShadow);
    EXPECT_EQ(pushed.canvas.at(15, 8), C::kShadow);
    // The face begins right inside the one shadow line: a pushed arrow button has no second ring.
    EXPECT_EQ(pushed.canvas.at(8, 1), C::kFace);
    // Whole sets are compared, so the glyph must keep its shape as well as move by (1,1).
    EXPECT_EQ(
        pushed.canvas.pixels_of(C::kBtnText), shifted(up.canvas.pixels_of(C::kBtnText), 1, 1));
}

TEST(FrameControlArrow, InactiveGlyphIsEmbossed)
{
    DistinctColors colors;
    Drawn up(16, 16, DFC_SCROLL, DFCS_SCROLLDOWN);
    Drawn inactive(16, 16, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    inactive.canvas.save("scroll-down-inactive");
    // Taken from the active button, since the inactive one has no pixel in the button text colour
    // to find its glyph by.
    PixelSet glyph = up.canvas.pixels_of(C::kBtnText);
    EXPECT_TRUE(inactive.canvas.pixels_of(C::kBtnText).empty());
    for (auto [x, y] : glyph)
        EXPECT_EQ(inactive.canvas.at(x, y), C::kShadow);
    for (auto [x, y] : shifted(glyph, 1, 1)) {
        // Where the shifted copy overlaps the glyph the shadow lies on top, so hilight is expected
        // only on pixels outside the glyph.
        if (!glyph.count({ x, y })) {
            EXPECT_EQ(inactive.canvas.at(x, y), C::kHilight);
        }
    }
}

// ---- caption buttons

TEST(FrameControlCaption, CloseButtonIsASoftRaisedButtonWithACross)
{
    DistinctColors colors;
    Drawn close(16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    close.canvas.save("caption-close");
    EXPECT_EQ(close.canvas.at(8, 0), C::kHilight);
    EXPECT_EQ(close.canvas.at(8, 1), C::kLight);
    EXPECT_EQ(close.canvas.at(8, 13), C::kDkShadow);
    PixelSet cross = close.canvas.pixels_of(C::kBtnText);
    RECT box = bounds_of(cross);
    EXPECT_EQ(box.right - box.left, 8);
    EXPECT_EQ(box.bottom - box.top, 7);
    // The 8 x 7 cross spans columns 4 to 11, leaving 4 on each side of 16, and rows 3 to 9,
    // leaving 3 above and 4 below in 14.
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 3);
    // A cross: symmetric left-right and top-bottom, all four corners set, the middle of
    // the top edge empty.
    for (auto [x, y] : cross) {
        // Right and bottom are exclusive, hence the - 1: with columns 4 to 11 the mirror of x is 4
        // + 12 - 1 - x, so 4 maps to 11.
        EXPECT_TRUE(cross.count({ box.left + box.right - 1 - x, y }));
        EXPECT_TRUE(cross.count({ x, box.top + box.bottom - 1 - y }));
    }
    EXPECT_TRUE(cross.count({ box.left, box.top }));
    EXPECT_TRUE(cross.count({ box.right - 1, box.bottom - 1 }));
    // Column 8 is one of the two middle ones; that it is empty in the top row rules out a filled
    // block, which would pass the symmetry checks too.
    EXPECT_FALSE(cross.count({ (box.left + box.right) / 2, box.top }));
}

TEST(FrameControlCaption, PushedSinksAndInactiveEmbosses)
{
    DistinctColors colors;
    Drawn close(16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    Drawn pushed(16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    Drawn inactive(16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE);
    EXPECT_EQ(pushed.canvas.at(8, 0), C::kDkShadow);
    EXPECT_EQ(pushed.canvas.at(8, 13), C::kHilight);
    PixelSet cross = close.canvas.pixels_of(C::kBtnText);
    // As with the arrows, the pressed glyph moves by (1,1) and keeps its shape.
    EXPECT_EQ(pushed.canvas.pixels_of(C::kBtnText), shifted(cross, 1, 1));
    // At least, not equal, because shadow pixels in the button's edge count here as well.
    EXPECT_EQ(inactive.canvas.pixels_of(C::kShadow).size() >= cross.size(), true);
    for (auto [x, y] : cross)
        EXPECT_EQ(inactive.canvas.at(x, y), C::kShadow);
}

TEST(FrameControlCaption, EachButtonKindHasItsOwnGlyph)
{
    DistinctColors colors;
    // A set of pixel sets drops duplicates, so two kinds drawn alike would leave four entries and
    // not five.
    std::set<PixelSet> glyphs;
    for (UINT kind : { DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE,
             DFCS_CAPTIONHELP }) {
        Drawn button(16, 14, DFC_CAPTION, kind);
        PixelSet glyph = button.canvas.pixels_of(C::kBtnText);
        EXPECT_FALSE(glyph.empty()) << kind;
        glyphs.insert(glyph);
    }
    EXPECT_EQ(glyphs.size(), 5u);
}

// ---- menu glyphs and bad input

TEST(FrameControlMenu, GlyphsAreBlackOnWhiteMasks)
{
    DistinctColors colors;
    for (UINT kind : { DFCS_MENUCHECK, DFCS_MENUBULLET, DFCS_MENUARROW }) {
        Drawn glyph(13, 13, DFC_MENU, kind);
        size_t black = glyph.canvas.pixels_of(RGB(0, 0, 0)).size();
        size_t white = glyph.canvas.pixels_of(RGB(255, 255, 255)).size();
        EXPECT_GT(black, 0u) << kind;
        // 13 x 13 = 169, so black and white together cover the square: nothing is left untouched,
        // and no system colour shows.
        EXPECT_EQ(black + white, 169u) << kind;
    }
}

TEST(FrameControl, UnknownKindsAndBadArgumentsFail)
{
    DistinctColors colors;
    Canvas canvas(16, 16, kUntouched);
    RECT rect { 0, 0, 16, 16 };
    // An unknown type fails, and so does a known type with a state it has no drawing for.
    EXPECT_FALSE(DrawFrameControl(canvas.dc(), &rect, 99, 0));
    EXPECT_FALSE(DrawFrameControl(canvas.dc(), &rect, DFC_CAPTION, 0x77));
    EXPECT_FALSE(DrawFrameControl(canvas.dc(), &rect, DFC_SCROLL, 0x44));
    EXPECT_FALSE(DrawFrameControl(canvas.dc(), nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_FALSE(DrawFrameControl(nullptr, &rect, DFC_BUTTON, DFCS_BUTTONPUSH));
    // Every call above failed, and none may have painted first: all 16 x 16 = 256 pixels keep
    // their fill.
    EXPECT_EQ(canvas.pixels_of(kUntouched).size(), 256u);
}

// ---- shared pieces

TEST(Checkered, PaintingInPiecesMatchesPaintingWholeAndFollowsTheDevicePixel)
{
    Canvas whole(9, 7, kUntouched);
    Canvas pieces(9, 7, kUntouched);
    FillCheckered(whole.dc(), { 0, 0, 9, 7 }, RGB(255, 255, 255), RGB(0, 0, 0));
    FillCheckered(pieces.dc(), { 0, 0, 4, 7 }, RGB(255, 255, 255), RGB(0, 0, 0));
    FillCheckered(pieces.dc(), { 4, 0, 9, 3 }, RGB(255, 255, 255), RGB(0, 0, 0));
    // This piece starts at (4,3), whose sum is odd. A pattern begun afresh at each rectangle's
    // corner would be out of step here, while one tied to the device pixel joins without a seam.
    FillCheckered(pieces.dc(), { 4, 3, 9, 7 }, RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(whole.bitmap(), pieces.bitmap());
    EXPECT_EQ(whole.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(whole.at(1, 0), RGB(0, 0, 0));
    // White falls where x + y is even: (0,0) and (1,1) have the first colour, (1,0) the second.
    EXPECT_EQ(whole.at(1, 1), RGB(255, 255, 255));

    // A DC whose origin is one pixel in: its logical (0,0) is device (1,0), an odd pixel.
    Canvas offset(9, 7, kUntouched, { 1, 0 });
    FillCheckered(offset.dc(), { 0, 0, 8, 7 }, RGB(255, 255, 255), RGB(0, 0, 0));
    // Device column 0 lies left of the shifted origin and is not painted, so the comparison starts
    // at 1. The 8 logical columns land on device columns 1 to 8.
    for (int y = 0; y < 7; ++y)
        for (int x = 1; x < 9; ++x)
            EXPECT_EQ(offset.at(x, y), whole.at(x, y)) << x << "," << y;
}

TEST(EmbossedText, HilightCopyOffsetUnderTheText)
{
    DistinctColors colors;
    Canvas canvas(60, 20, kUntouched);
    FillSysColor(canvas.dc(), { 0, 0, 60, 20 }, COLOR_3DFACE);
    RECT rect { 2, 2, 58, 18 };
    // Kept to check at the end that the call puts the DC's background mode and text colour back as
    // they were.
    int mode = GetBkMode(canvas.dc());
    COLORREF text = GetTextColor(canvas.dc());
    DrawEmbossedText(canvas.dc(), "Ill", -1, &rect, DT_LEFT | DT_TOP | DT_SINGLELINE, C::kGrayText);
    canvas.save("embossed-text");
    PixelSet grey = canvas.pixels_of(C::kGrayText);
    ASSERT_FALSE(grey.empty());
    // Below-right of the text's lowest-rightmost pixel lies a hilight one.
    RECT box = bounds_of(grey);
    // The copy lies one pixel down and right, so its bounds pass the text's by one there. Left and
    // top are not compared, as the grey text may cover the copy's pixels on those sides.
    EXPECT_EQ(bounds_of(canvas.pixels_of(C::kHilight)).bottom, box.bottom + 1);
    EXPECT_EQ(bounds_of(canvas.pixels_of(C::kHilight)).right, box.right + 1);
    EXPECT_EQ(GetBkMode(canvas.dc()), mode);
    EXPECT_EQ(GetTextColor(canvas.dc()), text);
}

}
