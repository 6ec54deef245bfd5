// The system menu: its standard items, the program's additions, and choosing an item by
// mouse and by keyboard, which posts WM_SYSCOMMAND; the menu mode Alt or F10 alone
// enters on it; its Move from the keyboard, which moves the desktop window that shows
// the primary one.
#include "TestClassicLookSupport.h"
#include "WindowTest.h"

#include "gdi/Icon.h"
#include "support/QueuedInputHost.h"
#include "user/internal/Menu.h"
#include "user/internal/MenuWindow.h"
#include "user/internal/NonClient.h"
#include "user/internal/State.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Items = std::vector<std::pair<std::string, UINT>>;

// Lists the items as text and id for comparing a whole menu. The buffer is cleared for each item,
// so an empty text cannot show what the item before it left there.
Items items_of(HMENU menu)
{
    Items items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        items.emplace_back(text, GetMenuItemID(menu, i));
    }
    return items;
}

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Windows uses the low four bits of a system command itself and keeps values from 0xF000 up for
// its own commands. An added id should therefore be a multiple of 16 below 0xF000.
constexpr UINT kAbout = 16;

class SystemMenuTest : public test::WindowTest {
protected:
    // The icon is destroyed last. dialog_frame() hands it to windows through WM_SETICON, which
    // does not pass on ownership, so the fixture has to keep it alive until the base class has
    // finished.
    void TearDown() override
    {
        WindowTest::TearDown();
        DestroyIcon(icon);
    }

    // A modal-frame dialog shows its system-menu box once it has an icon, as the program's does.
    HWND dialog_frame()
    {
        HWND hwnd = top_level({ 0, 0, 300, 200 }, kDialogStyle, WS_EX_DLGMODALFRAME);
        SendMessage(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        return hwnd;
    }

    // A plain red 16 x 16 image with one mask byte per pixel, 256 in all. Its look does not
    // matter; the dialogs need an icon to have a system-menu box.
    HICON icon = gdi::CreateIconFromImage(
        { gdi::Bitmap(16, 16, RGB(200, 0, 0)), std::vector<uint8_t>(256, 0), false });

    // The program's addition: a separator and the About item with id 16.
    static void add_about(HWND hwnd)
    {
        // GetSystemMenu with FALSE returns the window's own copy, so what is added here affects
        // this window alone.
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING, kAbout, "Inf&o \374ber Prismrow...");
    }

    // An active modal-frame dialog with the About item, as the program has it.
    HWND active_dialog_with_about()
    {
        HWND hwnd = dialog_frame();
        add_about(hwnd);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        return hwnd;
    }

    static void run(const std::vector<std::function<void()>>& steps) { test::run_input(steps); }

    // Alt+Space opens the system menu; its keys come up once the menu runs.
    static void alt_space()
    {
        press(VK_MENU);
        press(VK_SPACE);
    }
    static void release_alt_space()
    {
        release(VK_SPACE);
        release(VK_MENU);
    }
    // Sends the key and the character it produces as separate inputs, as typing a letter does.
    // stroke() below leaves out the character and serves for arrows, Enter and Escape.
    static void type(UINT vk, unsigned char ch)
    {
        press(vk);
        user::InjectChar(ch);
        release(vk);
    }
    static void stroke(UINT vk)
    {
        press(vk);
        release(vk);
    }

    // Keeps the commands below 0xF000, which are the added ones. Opening the menu by key or mouse
    // may log a standard WM_SYSCOMMAND as well, and that would upset the counts. Tests about Close
    // have to read the log directly for the same reason.
    std::vector<test::Logged> system_commands(HWND hwnd) const
    {
        std::vector<test::Logged> out;
        for (const auto& m : log({ WM_SYSCOMMAND }))
            if (m.hwnd == hwnd && m.wParam < 0xF000)
                out.push_back(m);
        return out;
    }

    // An open menu holds the mouse capture, so the capture window leads to it. The result is null
    // when no menu is open.
    static user::MenuWindow* open_menu() { return user::MenuWindow::from(GetCapture()); }

    // Finds the box by asking the hit test, so that its size and place are not repeated here. The
    // caption is scanned row by row in window coordinates, the first hit is the box's top-left
    // corner, and a point 2 pixels inside it is returned in screen coordinates.
    static POINT system_box_centre(HWND hwnd)
    {
        RECT window;
        GetWindowRect(hwnd, &window);
        DWORD style = DWORD(GetWindowLongPtr(hwnd, GWL_STYLE));
        DWORD ex_style = DWORD(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
        user::FrameLayout layout = user::frame_layout(
            style, ex_style, window.right - window.left, window.bottom - window.top);
        POINT p;
        for (p.y = layout.caption.top; p.y < layout.caption.bottom; ++p.y)
            for (p.x = layout.caption.left; p.x < layout.caption.right; ++p.x)
                if (user::default_hit_test(hwnd, p) == HTSYSMENU)
                    return { window.left + p.x + 2, window.top + p.y + 2 };
        // Without a box the test is marked as failed and goes on with the point (0, 0).
        ADD_FAILURE() << "no system-menu box";
        return {};
    }

    static void press(UINT vk) { user::InjectKey(vk, true); }
    static void release(UINT vk) { user::InjectKey(vk, false); }
};

TEST_F(SystemMenuTest, AModalFrameDialogHasMoveAndClose)
{
    HWND hwnd = dialog_frame();
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(items_of(menu), (Items { { "&Move", SC_MOVE }, { "&Close\tAlt+F4", SC_CLOSE } }));
    // Close is what a double click on the box does, so it is the bold default.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), UINT(SC_CLOSE));
    // Asking again must return the same handle, otherwise additions made through one handle would
    // be missing from the next.
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), menu) << "one copy per window";
}

TEST_F(SystemMenuTest, AnOrdinaryWindowHasTheFullMenuGreyedByItsState)
{
    HWND hwnd = top_level(
        { 0, 0, 300, 200 }, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    EXPECT_EQ(items_of(menu),
        (Items { { "&Restore", SC_RESTORE }, { "&Move", SC_MOVE }, { "&Size", SC_SIZE },
            { "Mi&nimize", SC_MINIMIZE }, { "Ma&ximize", SC_MAXIMIZE }, { "", 0 },
            { "&Close\tAlt+F4", SC_CLOSE } }));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), UINT(SC_CLOSE));
    // The states are settled as the menu opens.
    std::map<UINT, bool> enabled;
    test::QueuedInput host;
    host.add([&] {
        for (UINT id : { SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE })
            enabled[id] = !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
        user::InjectKey(VK_ESCAPE, true);
    });
    user::TrackSystemMenu(hwnd);
    EXPECT_EQ(enabled,
        (std::map<UINT, bool> { { SC_RESTORE, false }, { SC_MOVE, true }, { SC_SIZE, false },
            { SC_MINIMIZE, true }, { SC_MAXIMIZE, false }, { SC_CLOSE, true } }));
}

TEST_F(SystemMenuTest, RevertDropsTheCopyAndItsAdditions)
{
    HWND hwnd = dialog_frame();
    add_about(hwnd);
    HMENU changed = GetSystemMenu(hwnd, FALSE);
    // Move and Close, plus the added separator and About. After the revert, which returns null and
    // ends the old handle, the next call builds a fresh copy with just the standard two.
    EXPECT_EQ(GetMenuItemCount(changed), 4);
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(changed));
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd, FALSE)), 2);
}

TEST_F(SystemMenuTest, NoSystemMenuWithoutWsSysmenuOrForABadWindow)
{
    HWND plain = top_level({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    HWND gone = dialog_frame();
    DestroyWindow(gone);
    EXPECT_EQ(GetSystemMenu(gone, FALSE), nullptr);
    EXPECT_EQ(GetSystemMenu(reinterpret_cast<HWND>(0x4242), FALSE), nullptr);
    // Both calls must return at once, for a destroyed window and for one without a system menu. No
    // capture afterwards means that no menu was opened.
    user::TrackSystemMenu(gone);
    user::TrackSystemMenu(plain);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SystemMenuTest, AltSpaceThenTheMnemonicPostsTheAddedCommand)
{
    HWND hwnd = active_dialog_with_about();
    // The starting value tells failures apart: -2 means the step did not run, -3 that no menu was
    // open, and -1 that the menu had no highlight.
    int highlight_on_open = -2;
    run({ alt_space, [&] {
             highlight_on_open = open_menu() ? open_menu()->highlight() : -3;
             release_alt_space();
             type('O', 'o');
         } });
    EXPECT_EQ(highlight_on_open, 0) << "opened by a key, the first item is highlighted";
    auto commands = system_commands(hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kAbout));
    EXPECT_EQ(commands[0].lParam, 0) << "a keyboard choice";
}

TEST_F(SystemMenuTest, AltSpaceThenUpAndEnterPostsTheAddedCommand)
{
    HWND hwnd = active_dialog_with_about();
    // From Move, Up wraps round to the last item.
    run({ alt_space, release_alt_space, [] { stroke(VK_UP); }, [] { stroke(VK_RETURN); } });
    // The items are Move at 0, Close at 1, the separator at 2 and About at 3, so Up from 0 goes to
    // 3, and Enter chooses About.
    auto commands = system_commands(hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kAbout));
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(SystemMenuTest, DownSkipsTheAddedSeparator)
{
    HWND hwnd = active_dialog_with_about();
    // Down goes from Move to Close and then past the separator to About. If it stopped on the
    // separator, Enter would not give the About command.
    run({ alt_space, release_alt_space, [] { stroke(VK_DOWN); }, [] { stroke(VK_DOWN); },
        [] { stroke(VK_RETURN); } });
    auto commands = system_commands(hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kAbout));
}

TEST_F(SystemMenuTest, ClickingTheBoxThenTheItemPostsTheAddedCommandWithTheCursor)
{
    HWND hwnd = dialog_frame();
    add_about(hwnd);
    POINT box = system_box_centre(hwnd);
    POINT item {};
    RECT menu_rect {};
    int highlight_on_open = -2;
    // Press and release of the opening click are in separate steps: the press opens the menu, and
    // the release over the box must leave it open for the third step to choose from.
    run({ [=] {
             user::InjectMouseMove(box);
             user::InjectMouseButton(user::MouseButton::Left, true, box);
         },
        [&] {
            highlight_on_open = open_menu() ? open_menu()->highlight() : -3;
            // The rectangle is read while the menu is up, as its window is gone by the time the
            // placement is checked.
            GetWindowRect(GetCapture(), &menu_rect);
            user::InjectMouseButton(user::MouseButton::Left, false, box);
        },
        [&] {
            // Index 3 is About, after Move, Close and the separator. The middle of its rectangle
            // is used directly as a screen position for the mouse.
            RECT r = open_menu()->item_rect(3);
            item = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
            user::InjectMouseMove(item);
            user::InjectMouseButton(user::MouseButton::Left, true, item);
            user::InjectMouseButton(user::MouseButton::Left, false, item);
        } });
    EXPECT_EQ(highlight_on_open, -1) << "opened by the mouse, nothing is highlighted";
    // The menu opens below the caption, at the left inside the frame.
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // A RECT is two points in a row, so mapping 2 points moves both corners from client to screen
    // coordinates.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(menu_rect.left, client.left);
    EXPECT_LE(std::abs(menu_rect.top - client.top), 1);
    auto commands = system_commands(hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kAbout));
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(item.x, item.y))
        << "a mouse choice carries the cursor";
}

TEST_F(SystemMenuTest, ChoosingCloseClosesTheWindowThroughDefaultProcessing)
{
    HWND hwnd = active_dialog_with_about();
    run({ alt_space, [] {
             release_alt_space();
             type('C', 'c');
         } });
    // Choosing Close posts SC_CLOSE, and default processing turns that into WM_CLOSE. Exactly one
    // shows that the choice is not carried out twice.
    auto closes = log({ WM_CLOSE });
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].hwnd, hwnd);
}

// The first click opens the menu; the second, a double click on the box, chooses Close.
TEST_F(SystemMenuTest, ADoubleClickOnTheBoxClosesTheWindow)
{
    HWND hwnd = active_dialog_with_about();
    POINT box = system_box_centre(hwnd);
    bool open = false;
    run({ [=] {
             user::InjectMouseMove(box);
             user::InjectMouseButton(user::MouseButton::Left, true, box);
         },
        [&] {
            open = open_menu() != nullptr;
            user::InjectMouseButton(user::MouseButton::Left, false, box);
            // The second press comes in the same step at the same point, close enough to the first
            // to be a double click, and is given to the menu that the first press opened.
            user::InjectMouseButton(user::MouseButton::Left, true, box);
            user::InjectMouseButton(user::MouseButton::Left, false, box);
        } });
    EXPECT_TRUE(open);
    // Read from the whole log, because system_commands() would leave out SC_CLOSE. Other system
    // commands may come before it, so the last one is checked, with the low four bits masked off
    // as Windows uses them itself.
    auto commands = log({ WM_SYSCOMMAND });
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().wParam & 0xFFF0, WPARAM(SC_CLOSE));
    auto closes = log({ WM_CLOSE });
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].hwnd, hwnd);
}

TEST_F(SystemMenuTest, EscapeClosesTheMenuWithoutACommand)
{
    HWND hwnd = active_dialog_with_about();
    bool open = false;
    run({ alt_space, [&] {
             open = open_menu() != nullptr;
             release_alt_space();
             stroke(VK_ESCAPE);
         } });
    // Shows that the menu had really opened; otherwise the missing command would prove nothing.
    EXPECT_TRUE(open);
    EXPECT_TRUE(system_commands(hwnd).empty());
    EXPECT_TRUE(log({ WM_CLOSE }).empty());
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(SystemMenuTest, TheCopyGoesWithItsWindow)
{
    HWND hwnd = active_dialog_with_about();
    // The handle is fetched before the window goes, since afterwards GetSystemMenu would return
    // null for it.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(menu));
}

// Menu mode: the system menu selected without being open, its box shown inverted.
bool in_menu_mode(HWND hwnd)
{
    const user::Window* w = user::window_from_handle(hwnd);
    return w && w->system_menu_selected;
}

// Alt or F10 pressed and released alone selects the system menu; Down, Up, Return or
// Space opens it with its first item highlighted; Esc in it comes back to menu mode, and
// Esc again leaves, all within one menu loop.
TEST_F(SystemMenuTest, AltOrF10AloneEntersMenuModeAndAKeyOpensTheMenu)
{
    for (UINT enter : { UINT(VK_MENU), UINT(VK_F10) })
        for (UINT open : { UINT(VK_DOWN), UINT(VK_UP), UINT(VK_RETURN), UINT(VK_SPACE) }) {
            SCOPED_TRACE(std::to_string(enter) + " then " + std::to_string(open));
            HWND hwnd = active_dialog_with_about();
            clear_log();
            bool mode = false, menu_open_in_mode = true, back = false;
            int highlight = -2;
            run({ [=] { stroke(enter); },
                [&] {
                    mode = in_menu_mode(hwnd);
                    menu_open_in_mode = open_menu() != nullptr;
                    stroke(open);
                },
                [&] {
                    highlight = open_menu() ? open_menu()->highlight() : -3;
                    stroke(VK_ESCAPE);
                },
                [&] {
                    back = in_menu_mode(hwnd) && !open_menu();
                    stroke(VK_ESCAPE);
                } });
            EXPECT_TRUE(mode);
            EXPECT_FALSE(menu_open_in_mode);
            EXPECT_EQ(highlight, 0);
            EXPECT_TRUE(back) << "Esc in the menu comes back to menu mode";
            EXPECT_FALSE(in_menu_mode(hwnd));
            EXPECT_EQ(messages_of(hwnd, { WM_ENTERMENULOOP, WM_EXITMENULOOP }),
                (std::vector<UINT> { WM_ENTERMENULOOP, WM_EXITMENULOOP }));
            EXPECT_TRUE(system_commands(hwnd).empty());
            DestroyWindow(hwnd);
        }
}

// A key, a Shift held or a click between the press and the release is no lone Alt or
// F10, and neither is a held key's repeat.
TEST_F(SystemMenuTest, OnlyALoneAltOrF10EntersMenuMode)
{
    HWND hwnd = active_dialog_with_about();
    POINT client { 150, 100 };
    const std::vector<std::function<void()>> cases[] = {
        { [] {
            press(VK_MENU);
            stroke('X');
            release(VK_MENU);
        } },
        { [] {
            press(VK_SHIFT);
            stroke(VK_F10);
            release(VK_SHIFT);
        } },
        { [=] {
            press(VK_MENU);
            user::InjectMouseButton(user::MouseButton::Left, true, client);
            user::InjectMouseButton(user::MouseButton::Left, false, client);
            release(VK_MENU);
        } },
    };
    for (const auto& steps : cases) {
        bool entered = false;
        auto probe = [&] { entered |= in_menu_mode(hwnd); };
        std::vector<std::function<void()>> with_probe = steps;
        with_probe.push_back(probe);
        run(with_probe);
        EXPECT_FALSE(entered);
    }
    EXPECT_TRUE(log({ WM_ENTERMENULOOP }).empty());
}

// In menu mode Alt again leaves, and its release does not enter it again; a click leaves
// and still does what it does.
TEST_F(SystemMenuTest, AltAgainOrAClickLeavesMenuMode)
{
    HWND hwnd = active_dialog_with_about();
    bool mode = false;
    run({ [] { stroke(VK_MENU); },
        [&] {
            mode = in_menu_mode(hwnd);
            stroke(VK_MENU);
        } });
    EXPECT_TRUE(mode);
    EXPECT_FALSE(in_menu_mode(hwnd));
    EXPECT_EQ(log({ WM_ENTERMENULOOP }).size(), 1u);

    POINT client { 150, 100 };
    clear_log();
    run({ [] { stroke(VK_F10); },
        [=] {
            user::InjectMouseButton(user::MouseButton::Left, true, client);
            user::InjectMouseButton(user::MouseButton::Left, false, client);
        } });
    EXPECT_FALSE(in_menu_mode(hwnd));
    EXPECT_EQ(messages_of(hwnd, { WM_EXITMENULOOP, WM_LBUTTONDOWN }),
        (std::vector<UINT> { WM_EXITMENULOOP, WM_LBUTTONDOWN }));
}

// From menu mode the menu chooses as it does from Alt+Space, and the choice ends the mode.
TEST_F(SystemMenuTest, ChoosingInTheMenuOpenedFromMenuModePostsTheCommand)
{
    HWND hwnd = active_dialog_with_about();
    run({ [] { stroke(VK_MENU); }, [] { stroke(VK_RETURN); }, [] { stroke(VK_UP); },
        [] { stroke(VK_RETURN); } });
    auto commands = system_commands(hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kAbout));
    EXPECT_FALSE(in_menu_mode(hwnd));
}

// The caption's system-menu box is inverted while menu mode selects it.
TEST_F(SystemMenuTest, MenuModeShowsTheSystemMenuBoxInverted)
{
    HWND hwnd = active_dialog_with_about();
    POINT box = system_box_centre(hwnd);
    test::pump();
    COLORREF before = screen_pixel(box.x, box.y), during = 0;
    run({ [] { stroke(VK_MENU); },
        [&] {
            during = screen_pixel(box.x, box.y);
            stroke(VK_ESCAPE);
        } });
    EXPECT_EQ(during, ~before & 0xFFFFFF);
    EXPECT_EQ(screen_pixel(box.x, box.y), before);
}

// A host whose desktop window shows the screen, as the X11 window does.
class DesktopWindowHost : public test::QueuedInputHost {
public:
    std::optional<POINT> desktop_window_origin() override { return origin; }
    void move_desktop_window(POINT to) override { origin = to; }
    bool desktop_window_movable() override { return movable; }

    POINT origin { 100, 50 };
    bool movable = true;
};

// Move from the keyboard moves the desktop window of the primary window by a step per
// arrow; Return ends, Esc puts it back. Where the desktop alone moves windows, Move is
// greyed.
TEST_F(SystemMenuTest, KeyboardMoveMovesTheDesktopWindowOfThePrimaryWindow)
{
    HWND hwnd = active_dialog_with_about();
    struct Case {
        UINT end;
        POINT origin;
    };
    for (const Case& c : { Case { VK_RETURN, { 116, 42 } }, Case { VK_ESCAPE, { 100, 50 } } }) {
        DesktopWindowHost host;
        for (UINT vk : { UINT(VK_MENU), UINT(VK_DOWN), UINT(VK_RETURN), UINT(VK_RIGHT),
                 UINT(VK_RIGHT), UINT(VK_UP), c.end })
            host.add([vk] { stroke(vk); });
        user::SetHost(&host);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        user::SetHost(nullptr);
        EXPECT_EQ(host.origin.x, c.origin.x);
        EXPECT_EQ(host.origin.y, c.origin.y);
        RECT rect;
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.left, 0) << "the primary window stays at the screen's origin";
    }

    DesktopWindowHost fixed;
    fixed.movable = false;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    bool greyed = false;
    fixed.add([&] {
        greyed = GetMenuState(menu, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED;
        stroke(VK_ESCAPE);
    });
    user::SetHost(&fixed);
    user::TrackSystemMenu(hwnd);
    user::SetHost(nullptr);
    EXPECT_TRUE(greyed);
}

}
