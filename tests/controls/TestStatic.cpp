// The STATIC class: labels drawn as DrawText draws them with the style's flags, the
// rectangle and frame kinds in their 3-D colours, and icons by resource number.
#include "TestButtonSupport.h"

#include "gdi/Icon.h"
#include "gdi/Surface.h"
#include "support/QueuedInputHost.h"
#include "support/SysColors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace button_test;

// Creates STATIC controls in a test parent, captures their pixels and compares them with a picture
// made by DrawText or with counts of system-colour pixels; the icon and hit-test cases also
// question the controls by message. SetUp makes the font before a test body runs; label() hands it
// to the control and drawn_text() selects it into its own DC, so the two pictures can match pixel
// for pixel. One icon test builds its .ico bytes by hand and registers them as a module's
// resource.
class StaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterStaticClass();
        // The negative height asks for characters 11 units high, without the internal leading a
        // positive height would include.
        m_font = CreateFont(
            -11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    }
    void TearDown() override { pump(); }
    HWND label(DWORD style, const char* text, RECT rect = { 10, 10, 110, 40 })
    {
        // The rectangle holds edges, not a size: { 10, 10, 50, 30 } makes a control 40 wide and 20
        // high.
        HWND hwnd = m_parent.add("STATIC", style, rect, -1, text);
        SendMessage(hwnd, WM_SETFONT, WPARAM(m_font), TRUE);
        return hwnd;
    }
    // What DrawText gives for the text on the dialog face, to compare the control against.
    gdi::Bitmap drawn_text(const char* text, SIZE size, UINT format)
    {
        // The bitmap starts out in the dialog face colour, because the comparison covers the
        // background as well as the glyphs.
        gdi::Bitmap bitmap(size.cx, size.cy, GetSysColor(COLOR_3DFACE));
        HDC dc = gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds()));
        SelectObject(dc, m_font);
        // An opaque background would fill the text cells with the DC's own background colour and
        // spoil the match.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT rect { 0, 0, size.cx, size.cy };
        DrawText(dc, text, -1, &rect, format);
        DeleteDC(dc);
        return bitmap;
    }

    // Declared before m_parent, so the input host is built first and destroyed after the parent
    // window.
    test::QueuedInput m_host;
    Parent m_parent;
    HFONT m_font = nullptr;
};

TEST_F(StaticTest, LabelsDrawTheirTextWithTheFlagsOfTheirStyle)
{
    struct Case {
        DWORD style;
        const char* text;
        UINT format;
    };
    // The long label appears twice, and its two formats differ only in DT_WORDBREAK, so wrapping
    // itself is put to the test.
    const Case cases[] = {
        { SS_LEFT, "&Name:", DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS },
        { SS_LEFT | SS_NOPREFIX, "Info & more",
            DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX },
        { SS_CENTER, "Mid", DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS },
        { SS_RIGHT, "Right", DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS },
        { SS_LEFT, "a label long enough to wrap", DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS },
        { SS_LEFTNOWORDWRAP, "a label long enough to wrap", DT_LEFT | DT_EXPANDTABS },
        { SS_SIMPLE, "Simple", DT_LEFT | DT_SINGLELINE },
    };
    for (const Case& c : cases) {
        HWND hwnd = label(c.style, c.text, { 10, 10, 80, 40 });
        gdi::Bitmap shown = capture(hwnd);
        // The reference takes its size from the captured picture, so wrapping happens at the same
        // width in both.
        gdi::Bitmap expected = drawn_text(c.text, { shown.width, shown.height }, c.format);
        EXPECT_EQ(shown, expected) << c.text << ", style " << c.style;
        // Two blank pictures would also be equal; this makes sure that text was drawn.
        EXPECT_GT(test::count(shown, GetSysColor(COLOR_WINDOWTEXT), expected.bounds()), 0)
            << c.text;
        DestroyWindow(hwnd);
    }
}

TEST_F(StaticTest, TheParentsBrushAndColoursApplyAndADisabledLabelIsEmbossed)
{
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    m_parent.static_brush = brush;
    HWND coloured = label(SS_LEFT, "Text");
    gdi::Bitmap b = capture(coloured);
    // The text starts at the top left, so the bottom right pixel shows the brush alone.
    EXPECT_EQ(b.pixel(b.width - 1, b.height - 1), RGB(0, 0, 128));
    // The parent lets go of the brush before it is deleted; otherwise the next label would be
    // drawn while the parent still held a dead handle.
    m_parent.static_brush = nullptr;
    DeleteObject(brush);

    HWND disabled = label(SS_LEFT | WS_DISABLED, "Disabled", { 10, 50, 110, 70 });
    gdi::Bitmap d = capture(disabled);
    EXPECT_EQ(test::count(d, GetSysColor(COLOR_WINDOWTEXT), d.bounds()), 0);
    // Embossing needs two colours, a highlight and a shadow, in place of the normal text colour
    // ruled out above.
    EXPECT_GT(test::count(d, GetSysColor(COLOR_3DHILIGHT), d.bounds()), 0);
    EXPECT_GT(test::count(d, GetSysColor(COLOR_3DSHADOW), d.bounds()), 0);
}

TEST_F(StaticTest, RectanglesAndFramesUseThe3DColoursReadAtDrawingTime)
{
    struct Case {
        DWORD style;
        // An index for GetSysColor, not a colour value.
        int color;
        bool filled;
    };
    const Case cases[] = {
        { SS_BLACKFRAME, COLOR_3DDKSHADOW, false },
        { SS_GRAYFRAME, COLOR_3DSHADOW, false },
        { SS_WHITEFRAME, COLOR_3DHILIGHT, false },
        { SS_BLACKRECT, COLOR_3DDKSHADOW, true },
        { SS_GRAYRECT, COLOR_3DSHADOW, true },
        { SS_WHITERECT, COLOR_3DHILIGHT, true },
    };
    for (const Case& c : cases) {
        HWND hwnd = label(c.style, "", { 10, 10, 50, 30 });
        gdi::Bitmap b = capture(hwnd);
        COLORREF color = GetSysColor(c.color);
        RECT inside { 1, 1, b.width - 1, b.height - 1 };
        // The outermost pixels without counting corners twice: for 40 by 20 that is 2 * 40 + 2 *
        // 18 = 116.
        int ring = 2 * b.width + 2 * (b.height - 2);
        EXPECT_EQ(test::count(b, color, b.bounds()) - test::count(b, color, inside), ring)
            << "style " << c.style;
        // A frame leaves its whole inside, 38 * 18 = 684 pixels, in the face colour, while a
        // filled rectangle leaves none.
        EXPECT_EQ(test::count(b, GetSysColor(COLOR_3DFACE), inside), c.filled ? 0 : 38 * 18)
            << "style " << c.style;
        DestroyWindow(hwnd);
    }
    // A one-unit line of the main dialog is a frame two pixels high: both rows black.
    HWND line = label(SS_BLACKFRAME, "", { 10, 50, 110, 52 });
    COLORREF red = RGB(255, 0, 0);
    // The colour changes after the control exists, so a control that kept the colour from its
    // creation would fail here.
    test::SysColors colors({ { COLOR_3DDKSHADOW, red } });
    InvalidateRect(line, nullptr, TRUE);
    gdi::Bitmap b = capture(line);
    // The line is 100 wide and 2 high, so a frame one pixel thick covers all 200 pixels.
    EXPECT_EQ(test::count(b, red, b.bounds()), 200);
}

// A 32x32 .ico file of one colour, 32 bits per pixel with its AND mask.
std::vector<uint8_t> solid_ico(uint8_t r, uint8_t g, uint8_t b)
{
    // The mask has one bit per pixel, 4 bytes for each of 32 rows, or 128 bytes; with 4096 bytes
    // of colour and the 40-byte header the image takes 4264.
    const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, image = 40 + pixels + mask;
    std::vector<uint8_t> ico;
    auto u16 = [&](uint32_t v) { ico.push_back(uint8_t(v)), ico.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(0), u16(1), u16(1);
    ico.push_back(32), ico.push_back(32), ico.push_back(0), ico.push_back(0);
    // The image begins at offset 22, after the 6-byte file header and one 16-byte directory entry.
    u16(1), u16(32), u32(image), u32(22);
    // The height is 64, not 32, because an icon's bitmap header counts the colour rows and the
    // mask rows together.
    u32(40), u32(32), u32(64), u16(1), u16(32), u32(0), u32(pixels + mask), u32(0), u32(0), u32(0),
        u32(0);
    for (uint32_t i = 0; i < 32 * 32; ++i)
        ico.push_back(b), ico.push_back(g), ico.push_back(r), ico.push_back(255);
    // Zero mask bits make each pixel opaque.
    ico.insert(ico.end(), mask, 0);
    return ico;
}

TEST_F(StaticTest, AnIconStaticLoadsItsResourceByNumberAtTheStandardSize)
{
    // Static storage keeps the bytes, the icon table and the module alive after the test returns,
    // as nothing here takes back the registration.
    static const std::vector<uint8_t> ico = solid_ico(0, 0, 255);
    static const user::IconGroupResource icons[] { { 5, ico } };
    static const user::ResourceModule module { "Static.EXE", 0x0407, {}, {}, icons, nullptr };
    HINSTANCE instance = user::RegisterResourceModule(module);
    Template t;
    // The last argument is the icon number. The module holds only number 5, so the second control
    // has nothing to load.
    t.add("STATIC", -1, SS_ICON, "", 11, 17, 20, 20, 5)
        .add("STATIC", -1, SS_ICON, "", 60, 17, 20, 20, 6);
    HWND dialog = CreateDialogIndirectParam(instance, &t.dialog, m_parent.hwnd(), nullptr, 0);
    ASSERT_TRUE(dialog);
    HWND with_icon = GetWindow(dialog, GW_CHILD);
    HWND without = GetWindow(with_icon, GW_HWNDNEXT);
    // Equal handles mean that the control uses the same shared icon LoadIcon returns, not a copy.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(with_icon, STM_GETICON, 0, 0)),
        LoadIcon(instance, MAKEINTRESOURCE(5)));
    EXPECT_EQ(SendMessage(without, STM_GETICON, 0, 0), 0) << "no icon 6";
    RECT rect = screen_rect(with_icon);
    // The template asks for 20 by 20 dialog units, but the icon's standard size replaces them.
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYICON));
    gdi::Bitmap b = capture(with_icon);
    EXPECT_EQ(test::count(b, RGB(0, 0, 255), b.bounds()), 32 * 32);
    DestroyWindow(dialog);
}

TEST_F(StaticTest, SetIconShowsTheIconAndGivesBackThePreviousOne)
{
    gdi::Icon image;
    image.color = gdi::Bitmap(32, 32, RGB(0, 160, 0));
    image.mask.assign(32 * 32, 0);
    image.mask[0] = 1; // the corner shows the background
    image.color.set_pixel(0, 0, 0);
    // Two handles from one image look alike but compare unequal, so the messages below can tell
    // which icon the control holds.
    HICON green = gdi::CreateIconFromImage(image);
    HICON other = gdi::CreateIconFromImage(image);
    HWND hwnd = label(SS_ICON, "", { 10, 10, 20, 20 });
    EXPECT_EQ(SendMessage(hwnd, STM_SETICON, WPARAM(green), 0), 0);
    RECT rect = screen_rect(hwnd);
    // The control was created 10 pixels wide and has grown to fit the icon.
    EXPECT_EQ(rect.right - rect.left, 32);
    gdi::Bitmap b = capture(hwnd);
    EXPECT_EQ(b.pixel(5, 5), RGB(0, 160, 0));
    EXPECT_EQ(b.pixel(0, 0), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, STM_SETICON, WPARAM(other), 0)), green);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(hwnd, STM_GETICON, 0, 0)), other);
    DestroyWindow(hwnd);
    // The control did not destroy either icon.
    EXPECT_TRUE(gdi::IconFromHandle(green));
    // The icons still belong to the test, and destroying them succeeds only if the control left
    // them alone.
    EXPECT_TRUE(DestroyIcon(green));
    EXPECT_TRUE(DestroyIcon(other));
}

TEST_F(StaticTest, LabelsLetClicksThroughAndTellTheDialogManagerTheyAreStatic)
{
    HWND plain = label(SS_LEFT, "Label");
    HWND notify = label(SS_LEFT | SS_NOTIFY, "Notify", { 10, 50, 110, 70 });
    // HTTRANSPARENT sends the mouse on to the window beneath; SS_NOTIFY in the next check makes
    // the label take the mouse itself.
    EXPECT_EQ(SendMessage(plain, WM_NCHITTEST, 0, MAKELPARAM(15, 15)), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(notify, WM_NCHITTEST, 0, MAKELPARAM(15, 55)), HTCLIENT);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}
