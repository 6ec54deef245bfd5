// The message box: what each type answers to the keyboard and the mouse, where it sits,
// how it lays out, its icons, and modal runs nested inside dialogs.
#include "TestButtonSupport.h"

#include "controls/internal/MessageBox.h"
#include "gdi/Icon.h"
#include "gdi/Surface.h"
#include "support/QueuedInputHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace button_test;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterButtonClass();
        RegisterStaticClass();
    }
    void TearDown() override { pump(); }
    // The message box while it runs: the active window.
    static HWND box() { return GetActiveWindow(); }

    test::QueuedInput m_host;
    Parent m_owner { 600, 400 };
};

using Input = std::function<void()>;
// These are steps for the host's queue. They run one by one from inside the box's modal loop, not
// where they are listed.
const Input enter = [] { press(VK_RETURN); };
const Input escape = [] { press(VK_ESCAPE); };
const Input space = [] { press(VK_SPACE); };
const Input tab = [] { press(VK_TAB); };
const Input alt_n = [] { press('N', { VK_MENU }); };
// Only the character, with no key press and no Alt, unlike alt_n.
const Input typed_n = [] { user::InjectChar('n'); };
// Sends what the close box of the caption sends. It is posted, so the step returns before the box
// reacts.
const Input close = [] { PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); };

TEST_F(MessageBoxTest, EachTypeAnswersTheKeysAsWindowsDoes)
{
    struct Case {
        const char* what;
        UINT type;
        std::vector<Input> keys;
        int expected;
    };
    const Case cases[] = {
        { "OK by Enter", MB_OK, { enter }, IDOK },
        { "OK by Space", MB_OK, { space }, IDOK },
        { "Esc in a box with only OK", MB_OK, { escape }, IDOK },
        { "close box of a box with only OK", MB_OK, { close }, IDOK },
        { "Esc is Cancel", MB_OKCANCEL, { escape }, IDCANCEL },
        { "Enter on the first button", MB_OKCANCEL, { enter }, IDOK },
        { "second default button", MB_OKCANCEL | MB_DEFBUTTON2, { enter }, IDCANCEL },
        { "Tab to Cancel, then Enter", MB_OKCANCEL, { tab, enter }, IDCANCEL },
        { "Esc does nothing without Cancel", MB_YESNO, { escape, close, alt_n }, IDNO },
        { "Space on Yes", MB_YESNO, { space }, IDYES },
        { "a bare mnemonic", MB_YESNO, { typed_n }, IDNO },
        { "Esc with Cancel", MB_YESNOCANCEL, { escape }, IDCANCEL },
        { "Retry", MB_RETRYCANCEL, { enter }, IDRETRY },
        { "third default button", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, { enter }, IDIGNORE },
        { "a default past the last button is the last", MB_OK | MB_DEFBUTTON3, { enter }, IDOK },
    };
    for (const Case& c : cases) {
        test::QueuedInput host;
        for (const Input& key : c.keys)
            host.add(key);
        EXPECT_EQ(
            MessageBox(m_owner.hwnd(), "Text", "Caption", c.type | MB_ICONEXCLAMATION), c.expected)
            << c.what;
        EXPECT_TRUE(IsWindowEnabled(m_owner.hwnd())) << c.what;
    }
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswersWithIt)
{
    // The button is looked up when the step runs, because the box does not exist yet when the step
    // is queued.
    m_host.add([] { click_at(centre_of(GetDlgItem(box(), IDCANCEL))); });
    EXPECT_EQ(MessageBox(m_owner.hwnd(), "Text", "Caption", MB_OKCANCEL), IDCANCEL);
}

// What one box looked like while it was up. The window rectangle is in screen coordinates, the
// others in the box's client coordinates. owner_enabled starts as true, so a box that was never
// recorded fails the check that its owner was disabled.
struct Layout {
    HWND hwnd = nullptr;
    std::string caption;
    RECT window {}, client {}, text {}, icon {};
    std::vector<RECT> buttons;
    bool owner_enabled = true;
    HICON shown_icon = nullptr;
};

// Records the running box's geometry (client coordinates for its controls), then presses Enter.
Layout* g_layout = nullptr;
// Runs as an input step inside the modal loop. The test must point g_layout at a live Layout
// before it opens the box.
void record_layout()
{
    Layout& l = *g_layout;
    l.hwnd = GetActiveWindow();
    char caption[64] = {};
    GetWindowText(l.hwnd, caption, sizeof caption);
    l.caption = caption;
    GetWindowRect(l.hwnd, &l.window);
    GetClientRect(l.hwnd, &l.client);
    // Walks the children in sibling order, so the buttons are stored in that order. The layout
    // test takes the first as the leftmost and the last as the rightmost.
    for (HWND child = GetWindow(l.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = screen_rect(child);
        // Treats the rectangle as two points, its top left and bottom right corners, and moves
        // both from screen to client coordinates.
        MapWindowPoints(nullptr, l.hwnd, reinterpret_cast<POINT*>(&r), 2);
        char name[16] = {};
        GetClassName(child, name, sizeof name);
        if (std::string(name) == "BUTTON")
            l.buttons.push_back(r);
        else if (GetWindowLong(child, GWL_STYLE) & SS_ICON) {
            l.icon = r;
            l.shown_icon = reinterpret_cast<HICON>(SendMessage(child, STM_GETICON, 0, 0));
        } else
            l.text = r;
    }
    // Has to be read now, since the owner is enabled again by the time MessageBox returns.
    l.owner_enabled = IsWindowEnabled(GetWindow(l.hwnd, GW_OWNER));
    save(screen(), "message_box_" + l.caption);
    // Comes last, as Enter presses the default button and ends the box whose windows were just
    // measured.
    press(VK_RETURN);
}

TEST_F(MessageBoxTest, TheBoxIsCentredOnItsOwnerAndLaidOutAroundItsText)
{
    Layout layout;
    g_layout = &layout;
    m_host.add(record_layout);
    EXPECT_EQ(MessageBox(m_owner.hwnd(), "Please enter a positive integer.", "Prismrow",
                  MB_YESNOCANCEL | MB_ICONEXCLAMATION),
        IDYES);
    EXPECT_EQ(layout.caption, "Prismrow");
    // The first check is about the time the box was up, the next ones about the time after it: the
    // owner is enabled and active again and the box is destroyed.
    EXPECT_FALSE(layout.owner_enabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner.hwnd()));
    EXPECT_EQ(GetActiveWindow(), m_owner.hwnd());
    EXPECT_FALSE(IsWindow(layout.hwnd));

    RECT owner = screen_rect(m_owner.hwnd());
    // Sums of opposite edges are twice the centre, so a difference of 1 is half a pixel. An owner
    // from 0 to 600 and a box from 124 to 475 give 600 and 599, as close as an odd width can get.
    EXPECT_LE(std::abs((layout.window.left + layout.window.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((layout.window.top + layout.window.bottom) - (owner.top + owner.bottom)), 1);

    // An ASSERT, because front() and back() below need a filled vector.
    ASSERT_EQ(layout.buttons.size(), 3u);
    EXPECT_TRUE(layout.shown_icon);
    EXPECT_EQ(layout.icon.right - layout.icon.left, 32);
    EXPECT_EQ(layout.icon.bottom - layout.icon.top, 32);
    EXPECT_GE(layout.text.left, layout.icon.right) << "text beside the icon";
    EXPECT_LE(layout.text.right, layout.client.right);
    const RECT& first = layout.buttons.front();
    const RECT& last = layout.buttons.back();
    for (const RECT& b : layout.buttons) {
        EXPECT_EQ(b.top, first.top);
        EXPECT_EQ(b.right - b.left, first.right - first.left);
        EXPECT_GE(b.top, std::max(layout.text.bottom, layout.icon.bottom))
            << "buttons below the text";
    }
    // The space left of the first button equals the space right of the last one, give or take a
    // pixel of rounding.
    EXPECT_LE(std::abs(first.left - (layout.client.right - last.right)), 1) << "the row is centred";
    EXPECT_LE(last.bottom, layout.client.bottom);
}

TEST_F(MessageBoxTest, TheBoxStaysInsideTheScreenAndLongTextWraps)
{
    // An owner near the bottom right corner of the screen.
    HWND corner = CreateWindowEx(0, "ButtonTestParent", "", WS_POPUP | WS_VISIBLE, 480, 330, 120,
        70, m_owner.hwnd(), nullptr, nullptr, nullptr);
    // 240 characters, too long for one line of a box that must fit the screen.
    std::string long_text;
    for (int i = 0; i < 40; ++i)
        long_text += "words ";
    struct Shown {
        std::string text;
        Layout layout;
    };
    // A single line for reference, a text that must wrap and one with its own line break. The
    // layouts live in this array, which does not move, so g_layout can point into it.
    Shown shown[] = { { "words", {} }, { long_text, {} }, { "First line\nSecond line", {} } };
    for (Shown& box : shown) {
        g_layout = &box.layout;
        m_host.add(record_layout);
        EXPECT_EQ(MessageBox(corner, box.text.c_str(), "Long", MB_OK), IDOK);
    }
    SIZE screen = user::ScreenSize();
    for (const Shown& box : shown) {
        const Layout& layout = box.layout;
        // Centring on an owner this close to the corner could push the box over the edge, so all
        // four sides are checked against the screen.
        EXPECT_GE(layout.window.left, 0);
        EXPECT_GE(layout.window.top, 0);
        EXPECT_LE(layout.window.right, screen.cx);
        EXPECT_LE(layout.window.bottom, screen.cy);
        EXPECT_FALSE(layout.shown_icon);
    }
    // The height of the text control, which is compared with the one-line box instead of a fixed
    // number so that the font's size does not matter.
    auto height = [](const Shown& box) { return box.layout.text.bottom - box.layout.text.top; };
    EXPECT_GT(height(shown[0]), 0);
    EXPECT_GE(height(shown[1]), 3 * height(shown[0])) << "the long text wraps";
    EXPECT_EQ(height(shown[2]), 2 * height(shown[0])) << "a line break starts a line";
    DestroyWindow(corner);
}

TEST_F(MessageBoxTest, ABoxInsideADialogInsideADialogUnwindsInOrder)
{
    Template t;
    t.add("BUTTON", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "Open", 10, 10, 50, 14)
        .add("BUTTON", IDCANCEL, WS_TABSTOP, "Cancel", 70, 10, 50, 14);
    // Passed as the dialog's creation parameter and kept in DWLP_USER. It may live on the caller's
    // stack because DialogBoxIndirectParam returns only after the dialog has ended.
    struct Run {
        std::vector<std::string>* log;
        const user::DialogTemplate* dialog;
        bool inner; // the middle dialog opens the message box
    };
    // One procedure serves both dialogs and tells them apart by Run. The plus sign turns the
    // lambda into a plain function pointer, which a dialog procedure must be; it captures nothing
    // and so reaches the log through Run.
    static auto proc = +[](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtr(dialog, DWLP_USER, lParam);
            return TRUE;
        }
        // Null until WM_INITDIALOG has stored it, and messages can arrive before that one.
        auto* run = reinterpret_cast<Run*>(GetWindowLongPtr(dialog, DWLP_USER));
        if (!run || message != WM_COMMAND)
            return FALSE;
        std::string who = run->inner ? "middle" : "outer";
        if (LOWORD(wParam) == IDCANCEL) {
            HWND owner = GetWindow(dialog, GW_OWNER);
            // Logged before EndDialog, which enables the owner again. At this point it must still
            // be disabled, shown as 0.
            run->log->push_back(
                who + " ends, its owner enabled " + std::to_string(IsWindowEnabled(owner)));
            EndDialog(dialog, IDCANCEL);
        } else if (run->inner) {
            // OK in the middle dialog opens the box. The call returns only when the box is closed,
            // so the line logged next shows whether the middle dialog is active and enabled again.
            int result = MessageBox(dialog, "Inner", "Box", MB_OK | MB_ICONEXCLAMATION);
            run->log->push_back("box gave " + std::to_string(result) + ", middle active "
                + std::to_string(GetActiveWindow() == dialog) + ", enabled "
                + std::to_string(IsWindowEnabled(dialog)));
        } else {
            // OK in the outer dialog opens the same template once more with inner set. The
            // procedure is fetched from the dialog itself, since the lambda cannot name the
            // variable it is just initialising.
            Run middle { run->log, run->dialog, true };
            INT_PTR result = DialogBoxIndirectParam(nullptr, run->dialog, dialog,
                reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC)), LPARAM(&middle));
            run->log->push_back("middle gave " + std::to_string(result) + ", outer active "
                + std::to_string(GetActiveWindow() == dialog));
        }
        return TRUE;
    };
    std::vector<std::string> log;
    Run outer { &log, &t.dialog, false };
    // Enter opens the middle dialog, Enter opens the box and Enter closes it with IDOK. The first
    // Esc then ends the middle dialog and the second the outer one.
    for (const Input& key : { enter, enter, enter, escape, escape })
        m_host.add(key);
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, &t.dialog, m_owner.hwnd(), proc, LPARAM(&outer)), IDCANCEL);
    // The numbers are IDOK (1) and IDCANCEL (2). "middle ends" comes before "middle gave", because
    // the outer dialog logs only after the nested call has returned.
    const std::vector<std::string> expected {
        "box gave 1, middle active 1, enabled 1",
        "middle ends, its owner enabled 0",
        "middle gave 2, outer active 1",
        "outer ends, its owner enabled 0",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(IsWindowEnabled(m_owner.hwnd()));
}

TEST_F(MessageBoxTest, ABadOwnerGivesNoBox)
{
    // Created and destroyed at once to get a handle that was once valid but no longer names a
    // window.
    HWND stale = CreateWindowEx(
        0, "ButtonTestParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(stale);
    bool ran = false;
    m_host.add([&] { ran = true; });
    EXPECT_EQ(MessageBox(stale, "Text", "Caption", MB_OK), 0);
    // The step would have run had a box waited for input, so together with the result 0 this shows
    // that no modal loop was started.
    EXPECT_FALSE(ran);
}

TEST_F(MessageBoxTest, TheIconsAre32PixelPicturesOfTheirOwnColours)
{
    struct Case {
        UINT type;
        std::vector<COLORREF> colours;
    };
    const Case cases[] = {
        { MB_ICONEXCLAMATION, { RGB(255, 255, 0), RGB(0, 0, 0) } },
        { MB_ICONHAND, { RGB(255, 0, 0), RGB(255, 255, 255) } },
        { MB_ICONQUESTION, { RGB(255, 255, 255), RGB(0, 0, 255) } },
        { MB_ICONASTERISK, { RGB(255, 255, 255), RGB(0, 0, 255) } },
    };
    // Four cells of 40 pixels, each a 32 pixel icon with a margin of 4 around it, so the icons
    // start at x = 4, 44, 84 and 124.
    gdi::Bitmap strip(4 * 40, 40, GetSysColor(COLOR_3DFACE));
    HDC dc = gdi::CreateSurfaceDC(&strip, { 0, 0 }, gdi::Region(strip.bounds()));
    int x = 4;
    for (const Case& c : cases) {
        HICON icon = controls::CreateMessageBoxIcon(c.type);
        DrawIcon(dc, x, 4, icon);
        x += 40;
        // Gives access to the icon's own pixels and mask. It is used only up to DestroyIcon below.
        const gdi::Icon* image = gdi::IconFromHandle(icon);
        ASSERT_TRUE(image) << c.type;
        EXPECT_EQ(image->color.width, 32);
        EXPECT_EQ(image->color.height, 32);
        EXPECT_EQ(image->mask[0], 1) << "the corner is transparent";
        // The mask has one entry per pixel, row by row, with 1 for transparent. Index 528 is row
        // 16, column 16.
        EXPECT_EQ(image->mask[16 * 32 + 16], 0) << "the middle is drawn";
        for (COLORREF colour : c.colours) {
            int drawn = 0;
            // Masked pixels are left out, so a colour that is only stored under the transparent
            // part does not count. Requiring more than 20 rules out a few stray pixels.
            for (int i = 0; i < 32 * 32; ++i)
                drawn += !image->mask[size_t(i)] && image->color.pixels[size_t(i)] == colour;
            EXPECT_GT(drawn, 20) << c.type << " colour " << colour;
        }
        DestroyIcon(icon);
    }
    // The DC draws into the strip, so it is deleted before the strip is saved and goes out of
    // scope.
    DeleteDC(dc);
    save(strip, "message_box_icons");
    // MB_OK has no icon bits, so there is no picture to make and the result is null.
    EXPECT_EQ(controls::CreateMessageBoxIcon(MB_OK), nullptr);
}

}
