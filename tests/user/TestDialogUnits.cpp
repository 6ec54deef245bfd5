// Dialog units and what a template turns into: base units from the dialog font, the
// window and control rectangles, the place on the screen, fonts and creation order.
#include "user/Host.h"
#include "user/Resources.h"
#include "user/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One WM_SETFONT as a window procedure received it. Control ids in these tests are nonzero, so an
// id of 0 can stand for the dialog without clashing with one of them.
struct FontMessage {
    int id; // 0 for the dialog itself
    HFONT font;
};
// The window procedures are plain callbacks with no access to the fixture, so they record into
// these globals. SetUp empties both before each test; otherwise messages from an earlier test
// would show up in the comparisons.
std::vector<FontMessage> g_fonts;
std::vector<std::string> g_order;

// Serves both registered classes. It records what arrives and still passes every message on to
// DefWindowProc, so recording does not change how the window behaves.
LRESULT CALLBACK plain_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT)
        g_fonts.push_back({ GetDlgCtrlID(hwnd), reinterpret_cast<HFONT>(wParam) });
    if (message == WM_CREATE)
        g_order.push_back("create " + std::to_string(GetDlgCtrlID(hwnd)));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Dialog-side counterpart of plain_proc, writing into the same two logs. Control fonts go only
// into g_fonts, while the dialog's own font also goes into g_order, which is how a test can see it
// arrive ahead of the controls' WM_CREATE.
INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT) {
        g_fonts.push_back({ 0, reinterpret_cast<HFONT>(wParam) });
        g_order.push_back("dialog font");
    }
    if (message == WM_INITDIALOG) {
        // For WM_INITDIALOG, wParam is the control due to get the focus and lParam is the value
        // passed at creation, so a single entry checks both.
        g_order.push_back("init, first tab stop "
            + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))) + ", param "
            + std::to_string(lParam));
        // TRUE lets the dialog manager give the focus to the control in wParam; the FALSE below
        // means a message was not handled here.
        return TRUE;
    }
    (void)dialog;
    return FALSE;
}

void register_classes()
{
    for (const char* name : { "UnitProbe", "UnitOwner" }) {
        WNDCLASS wc {};
        // Runs before every test, but a class stays registered after the first, so a known name is
        // skipped instead of being registered twice.
        if (GetClassInfo(nullptr, name, &wc))
            continue;
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }
}

// Has no WS_VISIBLE, so dialogs stay hidden unless a test adds it. DS_SETFONT is what makes the
// template's point size and typeface count; tests mask it out to get the system font.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Builds a dialog template in memory and owns the items it describes, so it has to outlive the
// call that creates the dialog. A temporary passed to create() does, as it lasts until the end of
// that full expression.
struct Template {
    std::vector<user::DialogItemTemplate> items;
    user::DialogTemplate dialog {};

    explicit Template(DWORD style = kStyle, short x = 0, short y = 0, short cx = 160, short cy = 90,
        WORD points = 8)
    {
        dialog.style = style;
        dialog.x = x;
        dialog.y = y;
        dialog.cx = cx;
        dialog.cy = cy;
        dialog.caption = "Units";
        dialog.pointSize = points;
        dialog.typeface = "MS Sans Serif";
    }
    // Controls are tab stops by default; passing 0 as the style leaves one out of the tab order.
    // Returning *this lets calls be chained, and their order is the template order.
    Template& add(int id, short x, short y, short cx, short cy, DWORD style = WS_TABSTOP)
    {
        items.push_back(
            { 0, 0, DWORD(WS_CHILD | WS_VISIBLE | style), x, y, cx, cy, id, "UnitProbe", "", 0 });
        // push_back changes the vector's size and may move its storage, so the dialog's items are
        // set again after each addition.
        dialog.items = items;
        return *this;
    }
};

class DialogUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        register_classes();
        g_fonts.clear();
        g_order.clear();
    }
    void TearDown() override
    {
        // The check skips null handles from failed creations, dialogs a test destroyed itself, and
        // owned dialogs that went away with their owner earlier in this loop.
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
    }
    HWND create(const Template& t, HWND owner = nullptr, LPARAM param = 0)
    {
        HWND dialog = CreateDialogIndirectParam(nullptr, &t.dialog, owner, dialog_proc, param);
        m_windows.push_back(dialog);
        return dialog;
    }
    // The first top-level window is the screen; an owner of 600 x 400 at (0, 0).
    HWND owner()
    {
        HWND hwnd = CreateWindowEx(0, "UnitOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0,
            0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        m_windows.push_back(hwnd);
        return hwnd;
    }
    static SIZE units_of(HWND dialog)
    {
        // A base unit is 4 horizontal or 8 vertical dialog units, so mapping this rectangle yields
        // the base units themselves, with no rounding.
        RECT rect { 0, 0, 4, 8 };
        MapDialogRect(dialog, &rect);
        return { rect.right, rect.bottom };
    }
    // Client area in screen coordinates, so that the client areas of two different windows can be
    // compared directly.
    static RECT screen_client(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        POINT corner { 0, 0 };
        ClientToScreen(hwnd, &corner);
        OffsetRect(&client, corner.x, corner.y);
        return client;
    }

    std::vector<HWND> m_windows;
};

// What Windows measures: tmHeight, and the 52 letters' extent over 52 rounded up from
// a half, which differs from the font's tmAveCharWidth.
SIZE measured_units(HWND any, int points)
{
    // A negative height asks for character height without internal leading. At 96 pixels per inch,
    // 8 points give -11 (10.67 rounded) and 12 points give -16.
    HFONT font = CreateFont(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
        0, 0, 0, 0, "MS Sans Serif");
    HDC dc = GetDC(any);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics {};
    GetTextMetrics(dc, &metrics);
    SIZE extent {};
    GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    // The font must be out of the device context before DeleteObject, as a selected font must not
    // be deleted.
    SelectObject(dc, old);
    ReleaseDC(any, dc);
    DeleteObject(font);
    // Integer form of extent / 52 + 1/2. An extent of 338, exactly 6.5 per letter, gives 728 / 104
    // = 7, while 337 gives 726 / 104, cut to 6.
    return { LONG((extent.cx * 2 + 52) / 104), metrics.tmHeight };
}

TEST_F(DialogUnits, BaseUnitsComeFromTheTemplateFontAsWindowsMeasuresIt)
{
    for (WORD points : { 8, 12 }) {
        HWND dialog = create(Template(kStyle, 0, 0, 160, 90, points));
        ASSERT_TRUE(dialog);
        SIZE expected = measured_units(dialog, points);
        SIZE units = units_of(dialog);
        EXPECT_EQ(units.cx, expected.cx) << points << " pt";
        EXPECT_EQ(units.cy, expected.cy) << points << " pt";
        // Keeps the comparison above from passing merely because both sides measured nothing.
        EXPECT_GT(units.cx, 0);
        DestroyWindow(dialog);
    }
    // Without DS_SETFONT the system font's units apply, which GetDialogBaseUnits reports.
    HWND plain = create(Template(kStyle & ~DS_SETFONT));
    SIZE units = units_of(plain);
    LONG reported = GetDialogBaseUnits();
    // GetDialogBaseUnits packs the horizontal unit into the low word and the vertical one into the
    // high word.
    EXPECT_EQ(units.cx, LOWORD(reported));
    EXPECT_EQ(units.cy, HIWORD(reported));
}

TEST_F(DialogUnits, MapDialogRectConvertsEachFieldRoundingToNearest)
{
    HWND dialog = create(Template());
    SIZE units = units_of(dialog);
    // MulDiv rounds to nearest, where plain integer division would cut off: with a 6-pixel base, 3
    // units are 4.5 pixels and become 5, not 4. The negative inputs below check the same on the
    // other side of zero.
    auto x = [&](int v) { return MulDiv(v, units.cx, 4); };
    auto y = [&](int v) { return MulDiv(v, units.cy, 8); };
    for (RECT r : { RECT { 1, 1, 3, 3 }, RECT { 5, 5, 285, 95 }, RECT { -3, -5, 0, 1 },
             RECT { 7, 13, 11, 17 } }) {
        RECT mapped = r;
        ASSERT_TRUE(MapDialogRect(dialog, &mapped));
        EXPECT_EQ(mapped.left, x(r.left));
        EXPECT_EQ(mapped.top, y(r.top));
        EXPECT_EQ(mapped.right, x(r.right));
        EXPECT_EQ(mapped.bottom, y(r.bottom));
    }
    // Half a pixel rounds away from zero: 2 units of a 6-pixel base are 3, 1 unit is 2.
    if (units.cx == 6) {
        RECT half { 1, 0, -1, 0 };
        MapDialogRect(dialog, &half);
        EXPECT_EQ(half.left, 2);
        EXPECT_EQ(half.right, -2);
    }
}

TEST_F(DialogUnits, ControlsAreCreatedInTemplateOrderAtTheirRectanglesFieldByField)
{
    Template t;
    // Ids are deliberately not in ascending order, so creation in id order would fail the check
    // below.
    t.add(30, 5, 5, 280, 90).add(10, 25, 135, 41, 15).add(20, 7, 3, 1, 1, 0);
    HWND dialog = create(t);
    ASSERT_TRUE(dialog);
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    EXPECT_EQ(ids, (std::vector<int> { 30, 10, 20 }));
    for (const auto& item : t.items) {
        // Size is converted on its own, not as the difference of two mapped edges.
        RECT origin { item.x, item.y, item.cx, item.cy };
        // The right and bottom fields carry the width and height here. With a 6-pixel base, item
        // 20 (x 7, width 1) gets left 11 and width 2, so right is 13; mapping the edge at 8 units
        // would give 12.
        MapDialogRect(dialog, &origin);
        RECT expected { origin.left, origin.top, origin.left + origin.right,
            origin.top + origin.bottom };
        RECT actual;
        GetWindowRect(GetDlgItem(dialog, item.id), &actual);
        // GetWindowRect answers in screen coordinates. Mapping two points moves both corners into
        // the dialog's client coordinates, which the template uses.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left) << item.id;
        EXPECT_EQ(actual.top, expected.top) << item.id;
        EXPECT_EQ(actual.right, expected.right) << item.id;
        EXPECT_EQ(actual.bottom, expected.bottom) << item.id;
    }
}

TEST_F(DialogUnits, TheTemplateSizeIsTheClientAreaAndTheFrameGrowsAroundIt)
{
    // Created first so that this window, not the dialog under test, is the first top-level one.
    owner();
    HWND dialog = create(Template(kStyle, 0, 0, 217, 55));
    RECT expected { 0, 0, 217, 55 };
    MapDialogRect(dialog, &expected);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);

    DWORD exStyle = DWORD(GetWindowLong(dialog, GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME) << "DS_MODALFRAME gives the modal frame";
    RECT frame = expected;
    // Uses the extended style read back from the dialog, since the modal frame's thickness belongs
    // in the expected outer size.
    AdjustWindowRectEx(&frame, kStyle, FALSE, exStyle);
    RECT window;
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.right - window.left, frame.right - frame.left);
    EXPECT_EQ(window.bottom - window.top, frame.bottom - frame.top);
    EXPECT_GT(window.bottom - window.top, client.bottom) << "caption and frame";
}

TEST_F(DialogUnits, ThePositionIsRelativeToTheOwnersClientArea)
{
    HWND main = owner();
    HWND dialog = create(Template(kStyle, 20, 10, 100, 50), main);
    RECT offset { 20, 10, 0, 0 };
    MapDialogRect(dialog, &offset);
    RECT owner_client = screen_client(main);
    RECT client = screen_client(dialog);
    // Compares client corners, not window corners: the template position says where the dialog's
    // client area starts, with caption and frame lying outside it.
    EXPECT_EQ(client.left, owner_client.left + offset.left);
    EXPECT_EQ(client.top, owner_client.top + offset.top);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
}

TEST_F(DialogUnits, DialogsStayInsideTheScreenAndDsCenterCentresThem)
{
    HWND main = owner();
    SIZE screen = user::ScreenSize();
    struct Case {
        const char* what;
        DWORD extra_style;
        short x, y;
    };
    // With a 6-pixel base, 390 units are 585 pixels and 120 are 180, so the first dialog would end
    // beyond the owner's 600 pixels if left in place. The centred case reuses that position to
    // show that DS_CENTER overrides it.
    for (Case c : { Case { "past the bottom right", 0, 390, 250 },
             Case { "at the owner's corner", 0, 0, 0 }, Case { "centred", DS_CENTER, 390, 250 } }) {
        HWND dialog = create(Template(kStyle | c.extra_style, c.x, c.y, 120, 60), main);
        RECT window;
        GetWindowRect(dialog, &window);
        EXPECT_GE(window.left, 0) << c.what;
        EXPECT_GE(window.top, 0) << c.what;
        EXPECT_LE(window.right, screen.cx) << c.what;
        EXPECT_LE(window.bottom, screen.cy) << c.what;
        if (c.extra_style & DS_CENTER) {
            EXPECT_EQ(window.left, (screen.cx - (window.right - window.left)) / 2) << c.what;
            EXPECT_EQ(window.top, (screen.cy - (window.bottom - window.top)) / 2) << c.what;
        }
        DestroyWindow(dialog);
    }
}

TEST_F(DialogUnits, TheDialogFontReachesTheDialogAndEveryControlBeforeInitDialog)
{
    Template t;
    // Control 1 is no tab stop, so the first tab stop is 2 and cannot be confused with the first
    // control.
    t.add(1, 5, 5, 50, 14, 0).add(2, 5, 25, 50, 14).add(3, 5, 45, 50, 14);
    HWND dialog = create(t, nullptr, 77);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    std::vector<int> receivers;
    for (const FontMessage& m : g_fonts) {
        receivers.push_back(m.id);
        EXPECT_EQ(m.font, font) << m.id;
    }
    EXPECT_EQ(receivers, (std::vector<int> { 0, 1, 2, 3 }));
    const std::vector<std::string> order { "dialog font", "create 1", "create 2", "create 3",
        "init, first tab stop 2, param 77" };
    EXPECT_EQ(g_order, order);

    // Without DS_SETFONT nobody is told of a font.
    g_fonts.clear();
    Template plain(kStyle & ~DS_SETFONT);
    plain.add(1, 5, 5, 50, 14);
    create(plain);
    EXPECT_TRUE(g_fonts.empty());
}

TEST_F(DialogUnits, TheTemplateFontGoesWithTheDialog)
{
    HWND dialog = create(Template());
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    LOGFONT info {};
    ASSERT_NE(GetObject(font, sizeof info, &info), 0);
    EXPECT_EQ(info.lfHeight, -11) << "8 points at 96 pixels per inch";
    DestroyWindow(dialog);
    // GetObject returns 0 for a handle that is no longer an object, which shows that destroying
    // the dialog deleted its font.
    EXPECT_EQ(GetObject(font, sizeof info, &info), 0);
}

TEST_F(DialogUnits, OnlyATemplateWithWsVisibleIsShownAtOnce)
{
    owner();
    HWND hidden = create(Template());
    HWND shown = create(Template(kStyle | WS_VISIBLE));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_TRUE(IsWindowVisible(shown));
}

TEST_F(DialogUnits, CreateDialogParamFindsTheTemplateByNumber)
{
    // The module refers to the dialog table, which points at this template; static storage keeps
    // both valid after the test returns.
    static Template t(kStyle, 0, 0, 80, 40);
    static const user::DialogResource dialogs[] { { 300, &t.dialog } };
    static const user::ResourceModule module { "Units.EXE", 0x0407, dialogs, {}, {}, nullptr };
    HINSTANCE instance = user::RegisterResourceModule(module);
    struct Case {
        LPCSTR name;
        bool found;
    };
    // A number may come as an integer resource or as text after "#", so both forms of 300 must
    // find the template. An unregistered number, trailing non-digits and an unknown name must each
    // give a null dialog.
    for (Case c : { Case { MAKEINTRESOURCE(300), true }, Case { "#300", true },
             Case { MAKEINTRESOURCE(301), false }, Case { "#30x", false },
             Case { "Dialog", false } }) {
        HWND dialog = CreateDialogParam(instance, c.name, nullptr, dialog_proc, 0);
        m_windows.push_back(dialog);
        // An integer resource is not a pointer to text, so it must not be streamed as a string.
        EXPECT_EQ(dialog != nullptr, c.found) << (IS_INTRESOURCE(c.name) ? "number" : c.name);
    }
}

}
