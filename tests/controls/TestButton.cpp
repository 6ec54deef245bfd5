// The BUTTON class: when a press becomes a click, check and radio states, what it tells
// the dialog manager, and the classic look read back from the composed screen.
#include "TestButtonSupport.h"
#include "support/QueuedInputHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace button_test;

// Gives each test a parent window and an input host. m_host is declared before m_parent, so it
// exists before the parent window is created and is still there when that window is destroyed.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterButtonClass(); }
    // Runs while both members still exist, so messages a test left in the queue are not carried
    // into the next test.
    void TearDown() override { pump(); }
    // The default rectangle is 75 by 23 pixels, and the default id 10 is the one the click lists
    // below are compared with.
    HWND button(
        DWORD style, int id = 10, const char* text = "Button", RECT rect = { 20, 20, 95, 43 })
    {
        return m_parent.add("BUTTON", style, rect, id, text);
    }
    // Masks out the check and focus bits that BM_GETSTATE returns as well, so a focused button
    // does not count as pushed.
    static bool pushed(HWND hwnd) { return SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED; }

    test::QueuedInput m_host;
    Parent m_parent;
};

// ---- Pressing and clicking

TEST_F(ButtonTest, AClickNeedsTheReleaseInsideTheButton)
{
    struct Case {
        const char* what;
        std::vector<POINT> path; // down at the first point, moves, up at the last
        int clicks;
    };
    HWND hwnd = button(WS_TABSTOP | BS_PUSHBUTTON);
    POINT inside = centre_of(hwnd);
    // The button is 23 pixels high, so 40 below its centre is well past its bottom edge. Both
    // points keep the same x.
    POINT outside { inside.x, inside.y + 40 };
    const Case cases[] = {
        { "down and up inside", { inside, inside }, 1 },
        { "released outside", { inside, outside }, 0 },
        { "out and back in", { inside, outside, inside }, 1 },
        { "pressed outside, released inside", { outside, inside }, 0 },
    };
    // One button serves all the cases, so the click list is emptied for each, and every case must
    // leave the button released for the next.
    for (const Case& c : cases) {
        m_parent.clicked.clear();
        user::InjectMouseMove(c.path.front());
        user::InjectMouseButton(user::MouseButton::Left, true, c.path.front());
        pump();
        // Starts at 1 because the press has used the first point. For "out and back in" the pushed
        // state is expected to be false after step 1 and true after step 2, still without a
        // release.
        for (size_t i = 1; i < c.path.size(); ++i) {
            user::InjectMouseMove(c.path[i]);
            pump();
            // Held, the button looks pressed exactly while the mouse is over it.
            bool held_here = c.path.front().y == inside.y;
            // Comparing y is enough because the two points share x. A press that began outside
            // never went to this button, so moving over it afterwards must not make it look
            // pushed.
            EXPECT_EQ(pushed(hwnd), held_here && c.path[i].y == inside.y)
                << c.what << ", step " << i;
        }
        user::InjectMouseButton(user::MouseButton::Left, false, c.path.back());
        pump();
        EXPECT_EQ(int(m_parent.clicked.size()), c.clicks) << c.what;
        // Checked for a release outside too: a button that kept its pushed state or the capture
        // would take the mouse input of the next case.
        EXPECT_FALSE(pushed(hwnd)) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
}

TEST_F(ButtonTest, SpaceClicksOnItsReleaseAndLosingTheFocusCancels)
{
    HWND hwnd = button(WS_TABSTOP | BS_PUSHBUTTON);
    HWND other = button(WS_TABSTOP | BS_PUSHBUTTON, 11, "Other", { 20, 60, 95, 83 });
    SetFocus(hwnd);
    user::InjectKey(VK_SPACE, true);
    pump();
    EXPECT_TRUE(pushed(hwnd));
    EXPECT_TRUE(m_parent.clicked.empty());
    user::InjectKey(VK_SPACE, false);
    pump();
    EXPECT_FALSE(pushed(hwnd));
    EXPECT_EQ(m_parent.clicked, std::vector<int> { 10 });

    // The second round takes the focus away between press and release. The key-up then goes to the
    // other button, which saw no key-down, so neither may click and the list still holds just the
    // 10 from the first round.
    user::InjectKey(VK_SPACE, true);
    pump();
    SetFocus(other);
    user::InjectKey(VK_SPACE, false);
    pump();
    EXPECT_FALSE(pushed(hwnd));
    EXPECT_EQ(m_parent.clicked, std::vector<int> { 10 })
        << "the release went to a button never pressed";
}

TEST_F(ButtonTest, ClickMessageAndMnemonicClickNotifyWithTheButtonsIdAndHandle)
{
    HWND hwnd = button(WS_TABSTOP | BS_PUSHBUTTON, 42);
    HWND reported = nullptr;
    // Keeps the handle that came with the notification; the id is recorded in the clicked list.
    m_parent.on_click = [&](int, HWND control) { reported = control; };
    SendMessage(hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(m_parent.clicked, std::vector<int> { 42 });
    EXPECT_EQ(reported, hwnd);
    // The list is not cleared, so a size still at 1 shows that the second BM_CLICK added nothing.
    EnableWindow(hwnd, FALSE);
    SendMessage(hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(m_parent.clicked.size(), 1u) << "a disabled button does not click";
}

// The parent's handler runs in the middle of the button's own click handling. When it returns the
// window is gone, so the button may not touch its state after notifying, and the capture has to be
// released all the same.
TEST_F(ButtonTest, TheParentMayDestroyTheButtonWhileItIsNotified)
{
    HWND hwnd = button(WS_TABSTOP | BS_AUTOCHECKBOX);
    m_parent.on_click = [](int, HWND control) { DestroyWindow(control); };
    click_at(centre_of(hwnd));
    pump();
    EXPECT_EQ(m_parent.clicked.size(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Check and radio states

TEST_F(ButtonTest, AutoButtonsChangeTheirCheckOnClickOthersOnlyNotify)
{
    struct Case {
        DWORD style;
        std::vector<LRESULT> after_each_click;
    };
    // One entry per click, from an unchecked start. BS_AUTO3STATE goes through all three states
    // and is back at unchecked after the third click; an auto radio button stays checked, since
    // clicking it again does not clear it.
    const Case cases[] = {
        { BS_AUTOCHECKBOX, { BST_CHECKED, BST_UNCHECKED, BST_CHECKED } },
        { BS_CHECKBOX, { BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED } },
        { BS_AUTO3STATE, { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED } },
        { BS_AUTORADIOBUTTON, { BST_CHECKED, BST_CHECKED, BST_CHECKED } },
        { BS_RADIOBUTTON, { BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED } },
        { BS_PUSHBUTTON, { BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED } },
    };
    for (const Case& c : cases) {
        // Each case gets a new button at the same place, destroyed at the end of the round, so no
        // check state carries over and no older button lies under the mouse.
        HWND hwnd = button(WS_TABSTOP | c.style);
        m_parent.clicked.clear();
        std::vector<LRESULT> seen;
        for (size_t i = 0; i < c.after_each_click.size(); ++i) {
            click_at(centre_of(hwnd));
            pump();
            seen.push_back(SendMessage(hwnd, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(seen, c.after_each_click) << "style " << c.style;
        // Every click notifies the parent, whether or not the style changes its own check: three
        // clicks on BS_CHECKBOX leave it unchecked but are reported three times.
        EXPECT_EQ(m_parent.clicked.size(), c.after_each_click.size()) << "style " << c.style;
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, SetCheckTakesWhatTheKindCanShow)
{
    struct Case {
        DWORD style;
        WPARAM set;
        LRESULT got;
    };
    // A value the kind cannot show is reduced, not refused: a two-state box given
    // BST_INDETERMINATE becomes checked. Push buttons have no check, so they stay at
    // BST_UNCHECKED.
    for (Case c : { Case { BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED },
             Case { BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE },
             Case { BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED },
             Case { BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED },
             Case { BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED },
             Case { BS_DEFPUSHBUTTON, BST_CHECKED, BST_UNCHECKED } }) {
        HWND hwnd = button(c.style);
        SendMessage(hwnd, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessage(hwnd, BM_GETCHECK, 0, 0), c.got)
            << "style " << c.style << " set " << c.set;
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, AnAutoRadioButtonClearsTheOthersOfItsGroupOnly)
{
    // Group 1-3 (2 is a check box, left alone), group 4-5 behind the WS_GROUP of 4.
    HWND one = button(WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 1, "one", { 5, 5, 80, 20 });
    HWND two = button(BS_AUTOCHECKBOX, 2, "two", { 5, 25, 80, 40 });
    HWND three = button(BS_AUTORADIOBUTTON, 3, "three", { 5, 45, 80, 60 });
    HWND four = button(WS_GROUP | BS_AUTORADIOBUTTON, 4, "four", { 5, 65, 80, 80 });
    HWND five = button(BS_AUTORADIOBUTTON, 5, "five", { 5, 85, 80, 100 });
    // All but 3 are checked by message. BM_SETCHECK does not clear the rest of a group, so 4 and 5
    // are both checked although they share one, and each click below has something to clear.
    for (HWND hwnd : { one, two, four, five })
        SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    // Clicking 3 clears 1, passes over the check box 2 and stops before 4, whose WS_GROUP starts
    // the next group. That gives 0, 1, 1, 1, 1.
    click_at(centre_of(three));
    pump();
    std::vector<LRESULT> checks;
    for (HWND hwnd : { one, two, three, four, five })
        checks.push_back(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    EXPECT_EQ(checks, (std::vector<LRESULT> { 0, 1, 1, 1, 1 }));
    // Clicking 4 clears 5 and must not search back past its own WS_GROUP, so 3 keeps its check.
    click_at(centre_of(four));
    pump();
    checks.clear();
    for (HWND hwnd : { one, two, three, four, five })
        checks.push_back(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    EXPECT_EQ(checks, (std::vector<LRESULT> { 0, 1, 1, 1, 0 }));
}

// ---- What the dialog manager learns

TEST_F(ButtonTest, DialogCodesTellTheKind)
{
    struct Case {
        DWORD style;
        LRESULT code;
    };
    // The dialog manager relies on these codes to tell a default push button from a plain one and
    // to recognise radio buttons. A group box answers as a static, since it takes no keyboard
    // input.
    for (Case c : { Case { BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON },
             Case { BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON },
             Case { BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
             Case { BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
             Case { BS_AUTOCHECKBOX, DLGC_BUTTON }, Case { BS_CHECKBOX, DLGC_BUTTON },
             Case { BS_GROUPBOX, DLGC_STATIC } }) {
        HWND hwnd = button(c.style);
        EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, SetStyleTurnsAPushButtonIntoTheDefaultAndBack)
{
    // BS_NOTIFY lies outside BS_TYPEMASK. It is set here to show that BM_SETSTYLE replaces the
    // button's type and leaves this bit alone.
    HWND hwnd = button(WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY);
    SendMessage(hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(
        GetWindowLong(hwnd, GWL_STYLE) & (BS_TYPEMASK | BS_NOTIFY), BS_DEFPUSHBUTTON | BS_NOTIFY);
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessage(hwnd, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The whole state is compared, not single bits: focus alone first, then BM_SETSTATE adds the
    // pushed bit without losing the focus bit.
    SetFocus(hwnd);
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_FOCUS);
    SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_FOCUS | BST_PUSHED);
}

// ---- The classic look

class ButtonLook : public ButtonTest {
protected:
    static COLORREF sys(int index) { return GetSysColor(index); }
    // The bounding box of the text-coloured pixels inside the bevel.
    static RECT ink(const gdi::Bitmap& b, COLORREF color)
    {
        // Starts inside out, so the first matching pixel sets all four sides: a single one at (10,
        // 5) gives { 10, 5, 11, 6 }. With no match left stays greater than right, which callers
        // can test for.
        RECT box { b.width, b.height, 0, 0 };
        // The three outer pixels on each side are skipped, so that frame and bevel lines are not
        // taken for the label.
        for (int y = 3; y < b.height - 3; ++y)
            for (int x = 3; x < b.width - 3; ++x)
                if (b.pixel(x, y) == color) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
};

TEST_F(ButtonLook, PushButtonsShowTheRaisedBevelTheDefaultFrameAndTheFlatPressedLook)
{
    HWND plain = button(BS_PUSHBUTTON, 1, "OK", { 10, 10, 85, 33 });
    HWND def = button(BS_DEFPUSHBUTTON, 2, "OK", { 10, 40, 85, 63 });
    HWND held = button(BS_PUSHBUTTON, 3, "OK", { 10, 70, 85, 93 });
    // Puts the button in its pressed look without mouse input, so it stays pressed while it is
    // captured.
    SendMessage(held, BM_SETSTATE, TRUE, 0);
    gdi::Bitmap a = capture(plain), b = capture(def), c = capture(held);
    save(screen(), "buttons_push");
    int w = a.width, h = a.height;
    // Holds the bitmap by reference, so the three captures must outlive the table.
    struct Expect {
        const char* what;
        const gdi::Bitmap& bitmap;
        int x, y;
        int color;
    };
    // On the default button the black frame takes the outermost pixel and the bevel moves in by
    // one: its dark corner is at w - 2, h - 2, where the plain button has it at w - 1, h - 1. The
    // pressed button has the frame too, but a shadow line in place of the raised bevel.
    const Expect expects[] = {
        { "plain outer top left", a, 0, 0, COLOR_3DHILIGHT },
        { "plain outer bottom right", a, w - 1, h - 1, COLOR_3DDKSHADOW },
        { "plain inner bottom right", a, w - 2, h - 2, COLOR_3DSHADOW },
        { "plain face", a, 2, 2, COLOR_3DFACE },
        { "default frame", b, 0, 0, COLOR_WINDOWFRAME },
        { "default frame bottom", b, w / 2, h - 1, COLOR_WINDOWFRAME },
        { "default bevel inside the frame", b, 1, 1, COLOR_3DHILIGHT },
        { "default bevel bottom right", b, w - 2, h - 2, COLOR_3DDKSHADOW },
        { "pressed frame", c, 0, 0, COLOR_WINDOWFRAME },
        { "pressed shadow line", c, 1, 1, COLOR_3DSHADOW },
        { "pressed shadow line bottom", c, w - 2, h - 2, COLOR_3DSHADOW },
        { "pressed face", c, 2, 2, COLOR_3DFACE },
    };
    for (const Expect& e : expects)
        EXPECT_EQ(e.bitmap.pixel(e.x, e.y), sys(e.color)) << e.what;
    // The label sits one pixel right and down while held.
    RECT up = ink(a, sys(COLOR_BTNTEXT)), down = ink(c, sys(COLOR_BTNTEXT));
    // Stops the test if no label was found, because the inside-out box would make the offsets
    // below meaningless.
    ASSERT_LT(up.left, up.right) << "the label is drawn";
    EXPECT_EQ(down.left, up.left + 1);
    EXPECT_EQ(down.top, up.top + 1);
}

TEST_F(ButtonLook, TheFocusRectangleSitsInsideTheBevel)
{
    HWND hwnd = button(WS_TABSTOP | BS_PUSHBUTTON, 1, "OK", { 10, 10, 85, 33 });
    gdi::Bitmap before = capture(hwnd);
    SetFocus(hwnd);
    gdi::Bitmap after = capture(hwnd);
    COLORREF face = sys(COLOR_3DFACE);
    // Three pixels in: the focus row changes; the row above it does not.
    RECT focus_row { 3, 3, after.width - 3, 4 }, above { 3, 2, after.width - 3, 3 };
    // The strip is one pixel high, so its width is also its pixel count. All of it must be face
    // colour before the focus, otherwise the drop below could come from the label.
    EXPECT_EQ(test::count(before, face, focus_row), focus_row.right - focus_row.left);
    // Fewer and not zero, because a dotted line leaves some of the face pixels as they were.
    EXPECT_LT(test::count(after, face, focus_row), focus_row.right - focus_row.left);
    EXPECT_EQ(test::count(after, face, above), above.right - above.left);
}

// The dotted line around a check box's or radio button's label is the text cell one pixel
// out (two on the left): clear of the letters at the sides, where descenders may reach the
// cell's last row beside it.
TEST_F(ButtonLook, TheFocusRectangleOfACheckOrRadioFramesTheTextCellOnePixelOut)
{
    struct Case {
        DWORD style;
        const char* text;
    } cases[] = { { BS_AUTOCHECKBOX, "with rect" }, { BS_AUTORADIOBUTTON, "select" },
        { BS_AUTOCHECKBOX, "big dotted Focus" } };
    for (const Case& c : cases) {
        HWND hwnd = button(WS_TABSTOP | c.style, 1, c.text, { 10, 10, 140, 26 });
        gdi::Bitmap before = capture(hwnd);
        SetFocus(hwnd);
        gdi::Bitmap after = capture(hwnd);
        COLORREF face = sys(COLOR_3DFACE);
        // The text is what the label area holds besides the face; the focus what changed.
        std::vector<POINT> text, focus;
        // Both boxes start inside out, beyond any coordinate here, so the first pixel sets every
        // side. This local hides the fixture's ink() helper, which looks for one colour and would
        // also take in the mark.
        RECT ink { 1000, 1000, -1, -1 }, dots = ink;
        auto grow = [](RECT& r, int x, int y) {
            r = { std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1) };
        };
        for (int y = 0; y < after.height; ++y)
            for (int x = 13; x < after.width; ++x) { // right of the mark
                // Taken from the picture without focus, so the dots cannot be counted as text.
                if (before.pixel(x, y) != face) {
                    text.push_back({ x, y });
                    grow(ink, x, y);
                }
                // Any difference between the pictures counts as focus, so a dot drawn over a
                // letter lands in both lists and fails the comparison below.
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    focus.push_back({ x, y });
                    grow(dots, x, y);
                }
            }
        ASSERT_FALSE(text.empty()) << c.text;
        ASSERT_FALSE(focus.empty()) << c.text;
        for (POINT f : focus)
            for (POINT t : text)
                ASSERT_TRUE(f.x != t.x || f.y != t.y)
                    << c.text << ": focus at " << f.x << "," << f.y << " on the text";
        // The left column of dots is at ink.left - 2 and the right one at ink.right + 1, as right
        // is exclusive. One clear column is left between the dots and the letters on each side.
        EXPECT_EQ(dots.left, ink.left - 2) << c.text;
        EXPECT_EQ(dots.right, ink.right + 2) << c.text;
        // Each label has an ascender, inked from the cell's third row.
        int cell_top = ink.top - 2;
        EXPECT_EQ(dots.top, cell_top - 1) << c.text;
        // The cell is 13 rows high. With ink.top at 3 it covers rows 1 to 13, the dots run from
        // row 0 to row 14, and the exclusive bottom is 15.
        EXPECT_EQ(dots.bottom, cell_top + 13 + 1) << c.text;
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonLook, ADisabledLabelIsEmbossedGrey)
{
    HWND hwnd = button(BS_PUSHBUTTON | WS_DISABLED, 1, "Disabled", { 10, 10, 85, 33 });
    gdi::Bitmap b = capture(hwnd);
    // The bevel uses the same shadow and highlight colours, so it is cut off here; what is counted
    // must come from the label.
    RECT inside { 3, 3, b.width - 3, b.height - 3 };
    EXPECT_EQ(test::count(b, sys(COLOR_BTNTEXT), inside), 0);
    EXPECT_GT(test::count(b, sys(COLOR_3DSHADOW), inside), 0);
    EXPECT_GT(test::count(b, sys(COLOR_3DHILIGHT), inside), 0);
}

TEST_F(ButtonLook, CheckBoxesDrawTheSunkenSquareAndThePressedInteriorOnTheParentsBrush)
{
    // A green that differs from the button face, so a background filled with the face colour would
    // be noticed.
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    m_parent.static_brush = brush;
    HWND box = button(BS_AUTOCHECKBOX, 1, "Check", { 10, 10, 110, 25 });
    gdi::Bitmap plain = capture(box);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    gdi::Bitmap checked = capture(box);
    SendMessage(box, BM_SETSTATE, TRUE, 0);
    gdi::Bitmap held = capture(box);
    save(screen(), "buttons_check");
    // The 13-pixel square is centred vertically: in the 15-pixel-high box it starts at row 1.
    int top = (plain.height - 13) / 2;
    // The square without its two-pixel edge on each side: 13 - 4 = 9 pixels each way, which makes
    // the 81 expected below.
    RECT interior { 2, top + 2, 11, top + 11 };
    EXPECT_EQ(plain.pixel(0, top), sys(COLOR_3DSHADOW)) << "sunken outer edge";
    EXPECT_EQ(plain.pixel(1, top + 1), sys(COLOR_3DDKSHADOW)) << "sunken inner edge";
    EXPECT_EQ(test::count(plain, sys(COLOR_WINDOW), interior), 81) << "empty white square";
    EXPECT_GT(test::count(checked, sys(COLOR_WINDOWTEXT), interior), 0) << "check mark";
    // The box is still checked here, so this shows the pressed interior giving up the window
    // colour with a check mark in it.
    EXPECT_EQ(test::count(held, sys(COLOR_WINDOW), interior), 0) << "face while held";
    EXPECT_EQ(plain.pixel(plain.width - 1, 0), RGB(0, 128, 0)) << "the parent's brush";
    // Button first, then the parent's reference, then the brush: nothing may be left that could
    // paint with a deleted brush.
    DestroyWindow(box);
    m_parent.static_brush = nullptr;
    DeleteObject(brush);
}

TEST_F(ButtonLook, ACheckBoxFocusRectangleFramesItsLabel)
{
    HWND box = button(WS_TABSTOP | BS_AUTOCHECKBOX, 1, "Check", { 10, 10, 110, 25 });
    gdi::Bitmap before = capture(box);
    SetFocus(box);
    gdi::Bitmap after = capture(box);
    // The column just left of the label, between it and the square.
    RECT column { 16, 0, 17, before.height };
    COLORREF face = sys(COLOR_3DFACE);
    // The column is one pixel wide, so its pixel count is the height. It lies clear of the square,
    // which ends at column 12, and is plain face until the focus dots come.
    EXPECT_EQ(test::count(before, face, column), before.height);
    EXPECT_LT(test::count(after, face, column), after.height);
}

}
