// The class library's drawing classes over the GDI: wrappers, temporary maps, and the
// drawing members as the list control uses them.
#include "afx/Dc.h"

#include "gdi/Surface.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A new Surface is filled with this colour, so a pixel of any other colour must have been drawn.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// A white bitmap with a DC over it: a test draws through the DC and then reads the pixels straight
// from the bitmap. Do not copy one, since the copy would hold the same DC and both destructors
// would delete it.
struct Surface {
    gdi::Bitmap bitmap;
    HDC hdc;
    // The members are initialised in the order of their declaration, so bitmap must stay declared
    // before hdc: the DC is made from its address and its bounds.
    explicit Surface(int width = 40, int height = 20)
        : bitmap(width, height, kWhite)
        , hdc(gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds())))
    {
    }
    // The destructor body runs before the members are destroyed, so the DC goes while its bitmap
    // still exists.
    ~Surface() { DeleteDC(hdc); }
    int count(COLORREF color) const
    {
        return int(std::count(bitmap.pixels.begin(), bitmap.pixels.end(), color));
    }
};

TEST(CDC, FromHandleGivesTemporaryWrappersUntilIdle)
{
    Surface surface;
    CDC* dc = CDC::FromHandle(surface.hdc);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetSafeHdc(), surface.hdc);
    // While the temporary wrapper lives, a second lookup of the handle gives the same object, so
    // pointers can be compared.
    EXPECT_EQ(CDC::FromHandle(surface.hdc), dc);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
    CDC::DeleteTempMap();
    // Freeing the wrapper leaves the DC alone.
    EXPECT_TRUE(gdi::IsDC(surface.hdc));
    // The old dc pointer is dangling by now, so the wrapper is looked up again. Its address is not
    // compared with the old one, because the allocator may hand out the same memory again.
    EXPECT_EQ(CDC::FromHandle(surface.hdc)->m_hDC, surface.hdc);
    // Emptied before the surface deletes its DC, so that no wrapper for a dead handle is left to a
    // later test.
    CDC::DeleteTempMap();
}

TEST(CDC, AttachedWrapperIsPermanentAndDeletesItsDc)
{
    // Kept outside the block so that the handle can still be checked once the wrapper is gone.
    HDC memory = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        memory = dc.m_hDC;
        // CreateCompatibleDC has entered dc in the permanent map, so the lookup finds the object
        // itself and makes no temporary.
        EXPECT_EQ(CDC::FromHandle(memory), &dc);
        EXPECT_FALSE(dc.Attach(memory)); // already holds one
        HDC detached = dc.Detach();
        EXPECT_EQ(detached, memory);
        // Detach also took dc out of the map, so this lookup makes a temporary wrapper. It is
        // freed before the handle is attached again.
        EXPECT_NE(CDC::FromHandle(memory), &dc);
        CDC::DeleteTempMap();
        // This makes dc the owner again. Without it the destructor would have nothing to delete
        // and the check after the block would fail.
        EXPECT_TRUE(dc.Attach(detached));
    }
    // As in the class library, the destructor deletes a DC it still holds.
    EXPECT_FALSE(gdi::IsDC(memory));
}

TEST(CDC, FillSolidRectLeavesItsColourAsBackground)
{
    Surface surface;
    CDC* dc = CDC::FromHandle(surface.hdc);
    dc->SetTextColor(kRed);
    // A pen unlike the default one, so that the checks below would notice if the fill had changed
    // the selection.
    CPen pen(PS_DOT, 0, kRed);
    CPen* old_pen = dc->SelectObject(&pen);
    dc->FillSolidRect(CRect(2, 1, 12, 6), kNavy);
    // The right and bottom edges are outside the fill: x runs from 2 to 11 and y from 1 to 5,
    // which makes 10 * 5 = 50 pixels. The white pixels at (12, 1) and (2, 6) are the first ones
    // beyond those edges.
    EXPECT_EQ(surface.count(kNavy), 50);
    EXPECT_EQ(surface.bitmap.pixel(2, 1), kNavy);
    EXPECT_EQ(surface.bitmap.pixel(12, 1), kWhite);
    EXPECT_EQ(surface.bitmap.pixel(2, 6), kWhite);
    EXPECT_EQ(dc->GetBkColor(), kNavy);
    EXPECT_EQ(dc->GetBkMode(), OPAQUE);
    EXPECT_EQ(dc->GetTextColor(), kRed);
    EXPECT_EQ(GetCurrentObject(surface.hdc, OBJ_PEN), pen.m_hObject);
    // Text drawn next sits on the same colour.
    dc->TextOut(20, 2, CString("x"));
    // The text starts at x = 20, clear of the rectangle. In OPAQUE mode its background is painted
    // in the colour the fill left behind, which adds navy pixels to the 50.
    EXPECT_GT(surface.count(kNavy), 50);
    // This overload takes a position and a size, not two corners: x runs from 30 to 34 and y from
    // 0 to 1, so (34, 1) is the last pixel filled.
    dc->FillSolidRect(30, 0, 5, 2, kRed);
    EXPECT_EQ(surface.bitmap.pixel(34, 1), kRed);
    // pen is destroyed before surface, so it must leave the DC first: a selected pen cannot be
    // deleted. old_pen must also be used before the temporary map is emptied.
    dc->SelectObject(old_pen);
    CDC::DeleteTempMap();
}

// One drawing pass as the list control makes it: a dotted pen and the stock null
// brush, both reselected before the pen is deleted.
TEST(CDC, DrawingPassSelectsAndRestores)
{
    Surface surface;
    CDC* dc = CDC::FromHandle(surface.hdc);
    HGDIOBJ black_pen = GetStockObject(BLACK_PEN);
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DOT, 0, kRed));
    CPen* old_pen = dc->SelectObject(&pen);
    ASSERT_NE(old_pen, nullptr);
    // A new DC starts with the stock black pen and white brush, so these are the objects the first
    // selections give back.
    EXPECT_EQ(old_pen->m_hObject, black_pen);
    CGdiObject* old_brush = dc->SelectStockObject(NULL_BRUSH);
    ASSERT_NE(old_brush, nullptr);
    EXPECT_EQ(old_brush->m_hObject, GetStockObject(WHITE_BRUSH));

    dc->Rectangle(CRect(0, 0, 10, 8));
    EXPECT_EQ(surface.bitmap.pixel(4, 4), kWhite); // the null brush leaves the inside
    EXPECT_EQ(surface.bitmap.pixel(0, 0), kRed);

    EXPECT_EQ(dc->SelectObject(old_brush)->m_hObject, GetStockObject(NULL_BRUSH));
    // Reselecting the old pen gives back the permanent wrapper of ours.
    EXPECT_EQ(dc->SelectObject(old_pen), &pen);
    // DeleteObject clears the wrapper's handle, so a copy is needed to ask about the object
    // afterwards.
    HGDIOBJ handle = pen.m_hObject;
    // Succeeds because the old pen went back into the DC first; the next test shows the same call
    // failing on a pen still selected.
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(GetObjectType(handle), 0u);
    // Stock objects stay whatever the wrappers do.
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(black_pen), DWORD(OBJ_PEN));
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD(OBJ_BRUSH));
}

TEST(CGdiObject, DeletingASelectedPenFailsAndTheDcKeepsIt)
{
    Surface surface;
    CDC* dc = CDC::FromHandle(surface.hdc);
    HGDIOBJ handle;
    {
        CPen pen(PS_SOLID, 0, kRed);
        handle = pen.m_hObject;
        dc->SelectObject(&pen);
        EXPECT_FALSE(pen.DeleteObject());
        EXPECT_EQ(pen.m_hObject, nullptr); // the wrapper lets go in any case
    }
    // The wrapper had already let go of the handle, so its destructor did not touch the pen, and
    // the DC can go on drawing with it.
    EXPECT_EQ(GetObjectType(handle), DWORD(OBJ_PEN));
    dc->MoveTo(0, 0);
    dc->LineTo(5, 0);
    // LineTo leaves out its end point, so (4, 0) is the last pixel of a line to (5, 0).
    EXPECT_EQ(surface.bitmap.pixel(4, 0), kRed);
    // Takes the red pen out of the DC so that it can be deleted. No wrapper owns it any more, so
    // the test has to do that itself.
    dc->SelectStockObject(BLACK_PEN);
    EXPECT_TRUE(DeleteObject(handle));

    {
        CBrush brush(kRed);
        handle = brush.m_hObject;
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(handle)), &brush);
    }
    EXPECT_EQ(GetObjectType(handle), 0u); // the destructor deleted it
    CDC::DeleteTempMap();
}

TEST(CGdiObject, TemporaryWrappersNeverDeleteTheirObjects)
{
    HPEN pen = CreatePen(PS_SOLID, 0, kRed);
    CPen* temp = CPen::FromHandle(pen);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CPen::FromHandle(pen), temp);
    CGdiObject* plain = CGdiObject::FromHandle(pen);
    EXPECT_EQ(plain->GetSafeHandle(), pen);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    LOGPEN lp;
    // The first wrapper went with the map, so a new one is made; that it can read the pen shows
    // the object outlived its wrapper.
    CPen::FromHandle(pen)->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, kRed);
    CDC::DeleteTempMap();
    EXPECT_TRUE(DeleteObject(pen));

    CBrush system;
    EXPECT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
    EXPECT_FALSE(system.DeleteObject()); // owned by the system
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_WINDOW)), DWORD(OBJ_BRUSH));
    // An empty wrapper has nothing to delete and reports failure.
    EXPECT_FALSE(CGdiObject().DeleteObject());
}

// Each member draws what the GDI call it wraps draws.
TEST(CDC, MembersDrawAsTheGdiCalls)
{
    using Draw = std::function<void(HDC)>;
    // One drawing made twice, through the CDC member and through the plain GDI call. The name
    // tells in a failure message which case it was.
    struct Case {
        const char* name;
        std::function<void(CDC&)> member;
        Draw call;
    } cases[] = {
        { "MoveTo LineTo",
            [](CDC& dc) {
                dc.MoveTo(1, 1);
                dc.LineTo(CPoint(30, 15));
            },
            [](HDC h) {
                MoveToEx(h, 1, 1, nullptr);
                LineTo(h, 30, 15);
            } },
        { "Rectangle", [](CDC& dc) { dc.Rectangle(2, 2, 20, 10); },
            [](HDC h) { Rectangle(h, 2, 2, 20, 10); } },
        { "DrawFocusRect", [](CDC& dc) { dc.DrawFocusRect(CRect(1, 1, 30, 12)); },
            [](HDC h) {
                RECT r { 1, 1, 30, 12 };
                DrawFocusRect(h, &r);
            } },
        { "DrawText",
            [](CDC& dc) {
                CRect r(0, 0, 30, 20);
                dc.DrawText(CString("&Cell text"), r, DT_SINGLELINE | DT_VCENTER);
            },
            [](HDC h) {
                RECT r { 0, 0, 30, 20 };
                // The length -1 has the call measure the string up to its terminating null, while
                // the member takes the length from the CString.
                DrawText(h, "&Cell text", -1, &r, DT_SINGLELINE | DT_VCENTER);
            } },
        { "TextOut", [](CDC& dc) { dc.TextOut(3, 2, "Row", 3); },
            [](HDC h) { TextOut(h, 3, 2, "Row", 3); } },
        { "FillRect",
            [](CDC& dc) {
                CBrush b(kRed);
                dc.FillRect(CRect(1, 2, 5, 6), &b);
            },
            [](HDC h) {
                HBRUSH b = CreateSolidBrush(kRed);
                RECT r { 1, 2, 5, 6 };
                FillRect(h, &r, b);
                DeleteObject(b);
            } },
    };
    for (const Case& c : cases) {
        // Two new surfaces for each case, so that both drawings start from the same pixels and DC
        // defaults and nothing carries over from the case before.
        Surface by_member;
        Surface by_call;
        c.member(*CDC::FromHandle(by_member.hdc));
        c.call(by_call.hdc);
        EXPECT_EQ(by_member.bitmap, by_call.bitmap) << c.name;
        // Two untouched bitmaps would compare equal too, so at least one of the 800 pixels must
        // have changed.
        EXPECT_LT(by_member.count(kWhite), 40 * 20) << c.name;
    }
    CDC::DeleteTempMap();
}

TEST(CDC, PositionsExtentsAndThreeDRectangles)
{
    Surface surface(6, 4);
    CDC* dc = CDC::FromHandle(surface.hdc);
    // MoveTo returns the position it replaces; a new DC starts at (0, 0).
    EXPECT_EQ(dc->MoveTo(3, 2), CPoint(0, 0));
    EXPECT_EQ(dc->MoveTo(1, 1), CPoint(3, 2));
    EXPECT_EQ(dc->GetCurrentPosition(), CPoint(1, 1));
    TEXTMETRIC tm;
    ASSERT_TRUE(dc->GetTextMetrics(&tm));
    EXPECT_EQ(dc->GetTextExtent(CString("ab")).cy, tm.tmHeight);
    EXPECT_EQ(
        dc->GetTextExtent("ab", 2).cx, dc->GetTextExtent("a", 1).cx + dc->GetTextExtent("b", 1).cx);

    // The first colour takes the top and left edges, the second the right and bottom ones. The
    // corners (4, 0) and (0, 3) go to the second colour, and column 5 lies outside the rectangle.
    dc->Draw3dRect(CRect(0, 0, 5, 4), kRed, kNavy);
    const char* expected[] = { "rrrrn.", "r...n.", "r...n.", "nnnnn." };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            char want = expected[y][x];
            COLORREF color = want == 'r' ? kRed : want == 'n' ? kNavy : kWhite;
            EXPECT_EQ(surface.bitmap.pixel(x, y), color) << x << "," << y;
        }
    CDC::DeleteTempMap();
}

}
