// TrackPopupMenu: the menu loop driven by keys and the mouse, its notifications, where the
// popup goes, and how it looks.
#include "TestClassicLookSupport.h"
#include "WindowTest.h"

#include "support/QueuedInputHost.h"
#include "user/internal/MenuWindow.h"

#include <gtest/gtest.h>

using classic_test::DistinctColors;

namespace {

using test::pump;

// Command identifiers start at 1 because TrackPopupMenu with TPM_RETURNCMD answers 0 when nothing
// was chosen. They are not positions: the separator takes position 1 without a command, so Apple
// is id 1 at position 0, while Banana, Cherry and Avocado happen to have ids equal to their
// positions 2, 3 and 4.
enum Id : UINT { kApple = 1, kBanana = 2, kCherry = 3, kAvocado = 4 };

// TrackPopupMenu does not return until the menu closes, so a test hands track() a list of steps
// that run from inside the loop. Whatever concerns the open menu has to be read in a step and kept
// in a local; the expectations on it follow after track() returns.
class MenuTrackTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        owner = top_level({ 0, 0, 300, 200 }, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
        SetActiveWindow(owner);
        SetFocus(owner);
        menu = CreatePopupMenu();
        // The five items cover the cases the scripts need: A is shared by Apple and Avocado, B
        // belongs to a greyed item, C is unique and on a checked item. Text after the tab is the
        // accelerator, drawn in a column of its own.
        AppendMenu(menu, MF_STRING, kApple, "&Apple\tCtrl+A");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING | MF_GRAYED, kBanana, "&Banana");
        AppendMenu(menu, MF_STRING | MF_CHECKED, kCherry, "&Cherry");
        AppendMenu(menu, MF_STRING, kAvocado, "&Avocado");
    }
    // Destroys whatever handle menu holds at the end, so a test that swaps in its own menu must
    // swap back, and one that destroys the menu puts a new one in its place.
    void TearDown() override
    {
        DestroyMenu(menu);
        WindowTest::TearDown();
    }

    // The open menu's window: it holds the capture while the loop runs.
    static user::MenuWindow* open_menu() { return user::MenuWindow::from(GetCapture()); }

    // Works only while a menu is open, since the rectangle comes from the window holding the
    // capture. The result is in screen coordinates, as the injected mouse input expects.
    static POINT centre_of_item(int index)
    {
        RECT r = open_menu()->item_rect(index);
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }

    // Runs TrackPopupMenu with one step of input per wait. Steps left over mean the menu
    // closed early; running out of steps while it is open ends it as no input would.
    UINT track(
        std::vector<std::function<void()>> steps, UINT flags = TPM_RETURNCMD, POINT at = { 20, 30 })
    {
        // The host is local to the call, so steps that were not used cannot leak into the next
        // track() of the same test.
        test::QueuedInput host;
        for (auto& step : steps)
            host.add(step);
        // Added last, so it runs only if the loop asks for input once more after the caller's
        // steps. The flag is not cleared here; tests that call track() repeatedly reset it
        // themselves.
        host.add([this] { ran_out = true; });
        // The meaning of the result depends on flags: with TPM_RETURNCMD it is the chosen id or 0,
        // without it merely success or failure.
        return TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr);
    }

    // Builds a step rather than injecting at once. The key code is captured by value, so the
    // closure can be copied into several scripts and run after this function has returned.
    static std::function<void()> key(UINT vk)
    {
        return [vk] {
            user::InjectKey(vk, true);
            user::InjectKey(vk, false);
        };
    }
    // Sends the key and its character separately, as a host with typed text would. The key code of
    // a letter is its capital, so letter('c') presses key 'C' but types 'c'; the case of the
    // character survives for the mnemonic tests.
    static std::function<void()> letter(char ch)
    {
        return [ch] {
            user::InjectKey(UINT(toupper(ch)), true);
            user::InjectChar(static_cast<unsigned char>(ch));
            user::InjectKey(UINT(toupper(ch)), false);
        };
    }
    // The item's centre is worked out when the step runs, not when the script is built: at that
    // earlier time no menu is open and there is no rectangle to ask for.
    static std::function<void()> click_item(
        int index, user::MouseButton button = user::MouseButton::Left)
    {
        return [index, button] { click_at(centre_of_item(index), button); };
    }
    // Moves the pointer to the point before pressing, so that the press and the release both
    // happen where the pointer already is.
    static void click_at(POINT p, user::MouseButton button = user::MouseButton::Left)
    {
        user::InjectMouseMove(p);
        user::InjectMouseButton(button, true, p);
        user::InjectMouseButton(button, false, p);
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
    bool ran_out = false;
};

// One row of a table test. A chosen value of 0 means the menu closed without a choice.
struct Script {
    const char* name;
    std::vector<std::function<void()>> steps;
    UINT chosen;
};

TEST_F(MenuTrackTest, KeysMoveOverItemsSkippingSeparatorsAndChoose)
{
    auto up = key(VK_UP), down = key(VK_DOWN), enter = key(VK_RETURN), esc = key(VK_ESCAPE);
    // Positions explain the expected ids. Down goes to 0, then over the separator to the greyed
    // Banana at 2, where Enter chooses nothing and Escape has to close the menu. A third Down
    // reaches Cherry at 3. Up from nothing starts at the other end, on Avocado at 4.
    const Script scripts[] = {
        { "down, enter: the first item", { down, enter }, kApple },
        { "the separator is skipped", { down, down, enter, esc }, 0 },
        { "over the greyed item to the next", { down, down, down, enter }, kCherry },
        { "up from nothing: the last item", { up, enter }, kAvocado },
        { "up from the first wraps", { down, up, enter }, kAvocado },
        { "down from the last wraps", { up, down, enter }, kApple },
        { "end, then up", { key(VK_END), up, enter }, kCherry },
        { "home", { up, key(VK_HOME), enter }, kApple },
        { "enter with nothing highlighted does nothing", { enter, esc }, 0 },
        { "escape", { esc }, 0 },
        { "a fresh Alt closes", { key(VK_MENU) }, 0 },
    };
    // The same menu is opened again for each script, so a highlight left over from the previous
    // run would shift the result of the next one.
    for (const Script& s : scripts) {
        ran_out = false;
        EXPECT_EQ(track(s.steps), s.chosen) << s.name;
        EXPECT_FALSE(ran_out) << s.name << ": the menu was still open";
        // The loop holds the capture while it runs; a null capture shows that it was given back,
        // whichever way the menu closed.
        EXPECT_EQ(GetCapture(), nullptr) << s.name;
    }
}

TEST_F(MenuTrackTest, MnemonicsChooseTheirItemOrMoveAmongThoseThatShareThem)
{
    // Ö takes two bytes in UTF-8, so the item is found only if the mnemonic is read from the label
    // as a whole character and compared without regard to case.
    constexpr UINT kOlive = 99;
    AppendMenu(menu, MF_STRING, kOlive, "&Ölbaum");
    auto enter = key(VK_RETURN), esc = key(VK_ESCAPE);
    // Injects the character alone, with no key press around it. letter() cannot serve here, as its
    // char parameter holds a single byte.
    auto typed = [](char32_t ch) { return [ch] { user::InjectChar(ch); }; };
    // A unique mnemonic chooses at once, so those scripts need no Enter. A shared one merely moves
    // the highlight: the first 'a' goes to Apple at 0, the second to Avocado at 4, and Enter then
    // chooses.
    const Script scripts[] = {
        { "a mnemonic of two bytes", { typed(U'ö') }, kOlive },
        { "in upper case", { typed(U'Ö') }, kOlive },
        { "unique mnemonic", { letter('c') }, kCherry },
        { "upper case too", { letter('C') }, kCherry },
        { "greyed item: highlighted, not chosen", { letter('b'), esc }, 0 },
        { "shared: first press moves, Enter chooses", { letter('a'), enter }, kApple },
        { "shared: second press moves on", { letter('a'), letter('a'), enter }, kAvocado },
        { "no such mnemonic", { letter('z'), esc }, 0 },
    };
    for (const Script& s : scripts) {
        ran_out = false;
        EXPECT_EQ(track(s.steps), s.chosen) << s.name;
        EXPECT_FALSE(ran_out) << s.name << ": the menu was still open";
    }
}

TEST_F(MenuTrackTest, ClicksChooseEnabledItemsAndOutsideCloses)
{
    auto esc = key(VK_ESCAPE);
    // Where a click leaves the menu open, the script ends with Escape; without it the steps would
    // run out and set ran_out, although the result would be 0 as well.
    const Script scripts[] = {
        { "click an item", { click_item(3) }, kCherry },
        { "click the greyed item: stays open", { click_item(2), esc }, 0 },
        { "click the separator: stays open", { click_item(1), esc }, 0 },
        { "click outside", { [] {
             click_at({ 250, 150 });
         } },
            0 },
        { "right button without TPM_RIGHTBUTTON", { click_item(0, user::MouseButton::Right), esc },
            0 },
    };
    for (const Script& s : scripts) {
        ran_out = false;
        EXPECT_EQ(track(s.steps), s.chosen) << s.name;
        EXPECT_FALSE(ran_out) << s.name << ": the menu was still open";
    }
    // The same button that is ignored in the table above chooses an item once TPM_RIGHTBUTTON is
    // given.
    EXPECT_EQ(track({ click_item(4, user::MouseButton::Right) }, TPM_RETURNCMD | TPM_RIGHTBUTTON),
        kAvocado);
}

TEST_F(MenuTrackTest, HoverHighlightsAndThePressedItemIsChosenOnRelease)
{
    // Starts at a value that is no item index, so a step that never ran cannot pass for a reading.
    int highlighted = -2;
    // Three steps, because the loop handles injected input only after a step returns: the
    // highlight caused by one step can be read no earlier than in the next.
    UINT chosen = track({ [] { user::InjectMouseMove(centre_of_item(4)); },
        [&] {
            highlighted = open_menu()->highlight();
            POINT p = centre_of_item(0);
            user::InjectMouseMove(p);
            user::InjectMouseButton(user::MouseButton::Left, true, p);
        },
        [&] {
            // Packs two readings into one number, the later one times ten plus the earlier.
            // Hovering over item 4 and then pressing on item 0 gives 0 * 10 + 4 = 4; had the
            // highlight stayed on item 4, the result would be 44.
            highlighted = open_menu()->highlight() * 10 + highlighted;
            user::InjectMouseButton(user::MouseButton::Left, false, centre_of_item(0));
        } });
    EXPECT_EQ(highlighted, 0 * 10 + 4);
    EXPECT_EQ(chosen, kApple);
}

TEST_F(MenuTrackTest, WithoutReturnCmdTheChoiceIsPostedAsWmCommand)
{
    // Without TPM_RETURNCMD the result says only that the call succeeded, so the chosen id has to
    // be looked for in the message queue.
    EXPECT_TRUE(track({ letter('c') }, 0));
    EXPECT_TRUE(messages_of(owner, { WM_COMMAND }).empty()) << "posted, not sent";
    // Delivers the posted WM_COMMAND; until then it sits in the queue and the owner's procedure
    // has not seen it.
    pump();
    auto commands = log({ WM_COMMAND });
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, owner);
    EXPECT_EQ(commands[0].wParam, WPARAM(kCherry));
    EXPECT_EQ(commands[0].lParam, 0);

    // The first choice must leave the log, or its WM_COMMAND would be counted against the
    // cancelled menu. Escape still returns TRUE here, since being cancelled is not a failure.
    clear_log();
    EXPECT_TRUE(track({ key(VK_ESCAPE) }, 0));
    pump();
    EXPECT_TRUE(log({ WM_COMMAND }).empty());
}

TEST_F(MenuTrackTest, OwnerHearsTheLoopUnlessNoNotify)
{
    track({ key(VK_DOWN), key(VK_RETURN) });
    auto heard
        = log({ WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP });
    // One Down and one Enter make six messages: three on opening, one selection for Apple, one
    // selection that reports the closing, and the end of the loop.
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0].message, UINT(WM_ENTERMENULOOP));
    // TRUE says that the loop was started by TrackPopupMenu and not from a menu bar.
    EXPECT_EQ(heard[0].wParam, WPARAM(TRUE));
    EXPECT_EQ(heard[1].message, UINT(WM_INITMENU));
    EXPECT_EQ(heard[1].wParam, reinterpret_cast<WPARAM>(menu));
    EXPECT_EQ(heard[2].message, UINT(WM_INITMENUPOPUP));
    EXPECT_EQ(heard[2].wParam, reinterpret_cast<WPARAM>(menu));
    EXPECT_EQ(heard[2].lParam, MAKELPARAM(0, FALSE));
    EXPECT_EQ(heard[3].message, UINT(WM_MENUSELECT));
    EXPECT_EQ(LOWORD(heard[3].wParam), kApple);
    // The mask leaves other item flags out of the comparison but keeps MF_MOUSESELECT in, so a
    // selection made by key must come without it.
    EXPECT_EQ(HIWORD(heard[3].wParam) & (MF_HILITE | MF_MOUSESELECT | MF_SYSMENU), UINT(MF_HILITE));
    EXPECT_EQ(heard[3].lParam, reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(heard[4].message, UINT(WM_MENUSELECT));
    // Flags of 0xFFFF together with a null menu are how WM_MENUSELECT says that the menu has
    // closed.
    EXPECT_EQ(heard[4].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(heard[4].lParam, 0);
    EXPECT_EQ(heard[5].message, UINT(WM_EXITMENULOOP));
    for (const auto& m : heard)
        EXPECT_EQ(m.hwnd, owner);

    clear_log();
    // TPM_NONOTIFY silences the messages but not the result: the chosen id still comes back.
    EXPECT_EQ(track({ key(VK_DOWN), key(VK_RETURN) }, TPM_RETURNCMD | TPM_NONOTIFY), kApple);
    EXPECT_TRUE(
        log({ WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP })
            .empty());
}

TEST_F(MenuTrackTest, MouseSelectionsSayMfMouseSelect)
{
    track({ [] { user::InjectMouseMove(centre_of_item(3)); }, key(VK_ESCAPE) });
    auto selects = log({ WM_MENUSELECT });
    // At least one rather than exactly one, because closing the menu may add a selection message
    // of its own; the first is the one caused by the mouse.
    ASSERT_GE(selects.size(), 1u);
    EXPECT_EQ(LOWORD(selects[0].wParam), kCherry);
    // MF_CHECKED comes from the item itself, as Cherry was appended checked; the other two flags
    // describe how it was selected.
    EXPECT_EQ(HIWORD(selects[0].wParam) & (MF_HILITE | MF_MOUSESELECT | MF_CHECKED),
        UINT(MF_HILITE | MF_MOUSESELECT | MF_CHECKED));
}

TEST_F(MenuTrackTest, ThePopupIsAMenuWindowThatTakesNoActivation)
{
    HWND popup = nullptr;
    char name[32] = {};
    LRESULT answered = 0;
    // Class name and menu handle are fetched inside the step, since the window is destroyed by the
    // time track() returns. Only the handle value is kept, to show below that it no longer names a
    // window.
    track({ [&] {
               popup = GetCapture();
               GetClassName(popup, name, sizeof name);
               answered = SendMessage(popup, MN_GETHMENU, 0, 0);
           },
        key(VK_ESCAPE) });
    // The class name Windows gives its own menu windows, by which programs look for them.
    EXPECT_STREQ(name, "#32768");
    EXPECT_EQ(answered, reinterpret_cast<LRESULT>(menu));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(popup)) << "destroyed when the menu closes";
}

// What the open menu shows, through the public calls alone: the highlighted item's
// MF_HILITE state and the items' screen rectangles, for as long as it is open.
TEST_F(MenuTrackTest, TheHighlightIsAMenuStateAndTheItemsHaveScreenRectangles)
{
    // Collects the positions of all highlighted items instead of stopping at the first, so that an
    // old highlight which was not cleared would show as a second entry. It asks by position
    // because the separator has no id of its own.
    auto highlighted = [this] {
        std::vector<int> found;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE)
                found.push_back(i);
        return found;
    };
    std::vector<int> first, second;
    RECT item {}, expected {}, bad {};
    // Starts as TRUE so that the expected FALSE must come from the call. Index 5 is the first past
    // the end of a menu with positions 0 to 4.
    BOOL bad_index = TRUE;
    track({ key(VK_DOWN),
        [&] {
            first = highlighted();
            GetMenuItemRect(nullptr, menu, 3, &item);
            expected = open_menu()->item_rect(3);
            bad_index = GetMenuItemRect(nullptr, menu, 5, &bad);
        },
        key(VK_DOWN), key(VK_DOWN), [&] { second = highlighted(); }, key(VK_ESCAPE) });
    EXPECT_EQ(first, std::vector<int> { 0 });
    EXPECT_EQ(second, std::vector<int> { 3 }) << "over the separator and the greyed item";
    EXPECT_TRUE(EqualRect(&item, &expected));
    EXPECT_FALSE(IsRectEmpty(&item));
    EXPECT_FALSE(bad_index);
    EXPECT_TRUE(highlighted().empty()) << "nothing stays highlighted once it closes";
    EXPECT_FALSE(GetMenuItemRect(nullptr, menu, 0, &item)) << "not open";
    EXPECT_FALSE(GetMenuItemRect(nullptr, nullptr, 0, &item));
}

TEST_F(MenuTrackTest, ThePopupIsAlignedAndKeptOnTheScreen)
{
    struct {
        const char* name;
        POINT at;
        UINT flags;
        // Which edges touch the point: -1 left/top, +1 right/bottom, 0 centred.
        int x_edge, y_edge;
    } cases[] = {
        { "top left at the point", { 20, 30 }, 0, -1, -1 },
        { "right and bottom aligned", { 200, 150 }, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 1, 1 },
        { "centred", { 150, 100 }, TPM_CENTERALIGN | TPM_VCENTERALIGN, 0, 0 },
        { "flipped where it would run off", { 295, 195 }, 0, 1, 1 },
    };
    SIZE screen = user::ScreenSize();
    // The edge columns pick which side of the popup is compared with the point: with x_edge 1 and
    // a point at x = 200, r.right itself must be 200, as right is exclusive.
    for (auto& c : cases) {
        RECT r {};
        track({ [&] { GetWindowRect(GetCapture(), &r); }, key(VK_ESCAPE) }, TPM_RETURNCMD | c.flags,
            c.at);
        int x = c.x_edge < 0 ? r.left : c.x_edge > 0 ? r.right : (r.left + r.right) / 2;
        int y = c.y_edge < 0 ? r.top : c.y_edge > 0 ? r.bottom : (r.top + r.bottom) / 2;
        // A centred popup may be off by one because halves are rounded: a width of 101 around x =
        // 150 can span 99 to 200, whose middle comes out as 149. Aligned edges must match exactly.
        EXPECT_LE(std::abs(x - c.at.x), c.x_edge ? 0 : 1) << c.name;
        EXPECT_LE(std::abs(y - c.at.y), c.y_edge ? 0 : 1) << c.name;
        EXPECT_GE(r.left, 0) << c.name;
        EXPECT_GE(r.top, 0) << c.name;
        EXPECT_LE(r.right, screen.cx) << c.name;
        EXPECT_LE(r.bottom, screen.cy) << c.name;
    }
    // No room to the left of the point: pushed against the screen's edge.
    RECT r {};
    // Aligned by its right edge at x = 5, the popup would begin left of the screen. It is moved
    // sideways only, so its top stays at 30.
    track({ [&] { GetWindowRect(GetCapture(), &r); }, key(VK_ESCAPE) },
        TPM_RETURNCMD | TPM_RIGHTALIGN, { 5, 30 });
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 30);
}

TEST_F(MenuTrackTest, BadArgumentsAndNestedMenusFail)
{
    // A handle that was valid once and has been destroyed, as opposed to a number that never named
    // a menu.
    HMENU dead = CreatePopupMenu();
    DestroyMenu(dead);
    EXPECT_FALSE(TrackPopupMenu(dead, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(
        TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, reinterpret_cast<HWND>(0x777), nullptr));
    // Starts as TRUE, so only a refused call can make it FALSE. The outer menu must survive the
    // refusal, which the 'c' that still chooses Cherry shows.
    BOOL nested = TRUE;
    EXPECT_EQ(
        track({ [&] { nested = TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr); }, letter('c') }),
        kCherry);
    EXPECT_FALSE(nested);
}

TEST_F(MenuTrackTest, MenuDestroyedOrOwnerGoneWhileOpenEndsTheLoop)
{
    EXPECT_EQ(track({ [this] { DestroyMenu(menu); }, key(VK_DOWN) }), 0u);
    EXPECT_FALSE(ran_out);
    EXPECT_EQ(GetCapture(), nullptr);
    // The member still holds the destroyed handle; the second half needs a live menu, and so does
    // TearDown.
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 9, "Nine");
    EXPECT_EQ(track({ [this] { DestroyWindow(owner); }, key(VK_RETURN) }), 0u);
    EXPECT_FALSE(ran_out);
}

// ---- how it looks

TEST_F(MenuTrackTest, ClassicLookOfItemsSeparatorHighlightAndFrame)
{
    // Lives until the end of the test, because the screen is drawn inside track() and the pixels
    // are compared with its constants afterwards.
    DistinctColors colors;
    struct Sample {
        RECT window, apple, separator, banana, cherry;
        gdi::Bitmap screen;
    } shot;
    // Up twice from nothing goes to Avocado and then Cherry. Rectangles and picture are taken in
    // the same step, so they describe the same state of the menu.
    track({ key(VK_UP), key(VK_UP),
        [&] {
            auto* m = open_menu();
            GetWindowRect(GetCapture(), &shot.window);
            shot.apple = m->item_rect(0);
            shot.separator = m->item_rect(1);
            shot.banana = m->item_rect(2);
            shot.cherry = m->item_rect(3);
            shot.screen = user::ComposeScreen();
        },
        key(VK_ESCAPE) });
    test::save(shot.screen, "menu-open");

    auto at = [&](int x, int y) { return shot.screen.pixel(x, y); };
    auto count_in
        = [&](const RECT& r, COLORREF color) { return test::count(shot.screen, color, r); };
    // A raised frame.
    EXPECT_EQ(at(shot.window.left + 4, shot.window.top), DistinctColors::kLight);
    EXPECT_EQ(at(shot.window.left + 4, shot.window.top + 1), DistinctColors::kHilight);
    // Right and bottom are exclusive, so right - 1 is the last column of the window. Two frame
    // lines and one column of menu colour make the 3 pixels by which the items are inset.
    EXPECT_EQ(at(shot.window.right - 1, shot.window.top + 5), DistinctColors::kDkShadow);
    EXPECT_EQ(at(shot.window.right - 2, shot.window.top + 5), DistinctColors::kShadow);
    EXPECT_EQ(at(shot.window.left + 2, shot.window.top + 5), DistinctColors::kMenu);
    // Up twice from nothing: Cherry is highlighted, across the item's whole width.
    EXPECT_EQ(at(shot.cherry.left, shot.cherry.top), DistinctColors::kHighlight);
    EXPECT_EQ(at(shot.cherry.right - 1, shot.cherry.bottom - 1), DistinctColors::kHighlight);
    EXPECT_GT(count_in(shot.cherry, DistinctColors::kHighlightText), 0) << "label and check mark";
    EXPECT_EQ(count_in(shot.cherry, DistinctColors::kMenuText), 0);
    // The others on the menu colour; Apple's label and accelerator in menu text.
    EXPECT_EQ(at(shot.apple.left, shot.apple.top), DistinctColors::kMenu);
    EXPECT_GT(count_in(shot.apple, DistinctColors::kMenuText), 0);
    // Greyed: embossed grey text.
    EXPECT_GT(count_in(shot.banana, DistinctColors::kGrayText), 0);
    EXPECT_GT(count_in(shot.banana, DistinctColors::kHilight), 0);
    // A greyed label must not also be drawn in the normal text colour.
    EXPECT_EQ(count_in(shot.banana, DistinctColors::kMenuText), 0);
    // The separator: a shadow line over a hilight line, nothing else.
    int shadow_rows = 0, hilight_rows = 0;
    // Walks down the middle column and counts matching rows; a comparison adds 1 when it holds.
    // Demanding one row of each colour, adjacent, rules out both a missing and a doubled line.
    for (int y = shot.separator.top; y < shot.separator.bottom; ++y) {
        int mid = (shot.separator.left + shot.separator.right) / 2;
        shadow_rows += at(mid, y) == DistinctColors::kShadow;
        hilight_rows += at(mid, y) == DistinctColors::kHilight;
        if (at(mid, y) == DistinctColors::kShadow) {
            EXPECT_EQ(at(mid, y + 1), DistinctColors::kHilight);
        }
    }
    EXPECT_EQ(shadow_rows, 1);
    EXPECT_EQ(hilight_rows, 1);
    // Items run inside the frame, one under the other.
    EXPECT_EQ(shot.apple.bottom, shot.separator.top);
    EXPECT_EQ(shot.apple.left, shot.window.left + 3);
    EXPECT_EQ(shot.apple.right, shot.window.right - 3);
}

TEST_F(MenuTrackTest, MnemonicsAreUnderlinedAndAcceleratorsStandInTheirOwnColumn)
{
    DistinctColors colors;
    HMENU two = CreatePopupMenu();
    AppendMenu(two, MF_STRING, 1, "&Wide label here\tAlt+F4");
    AppendMenu(two, MF_STRING, 2, "X\tF1");
    // track() always opens the member menu, so the test's own is swapped in and swapped back
    // afterwards. That way TearDown destroys the fixture's menu and the test destroys its own.
    std::swap(two, menu);
    gdi::Bitmap screen;
    RECT wide {}, narrow {};
    track({ [&] {
               wide = open_menu()->item_rect(0);
               narrow = open_menu()->item_rect(1);
               screen = user::ComposeScreen();
           },
        key(VK_ESCAPE) });
    std::swap(two, menu);
    DestroyMenu(two);
    // Columns holding text, then the labels' and the accelerators' first columns: an
    // accelerator starts after a run of empty columns.
    auto text_columns = [&](const RECT& r) {
        std::vector<bool> has(r.right - r.left);
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (screen.pixel(x, y) == DistinctColors::kMenuText)
                    has[x - r.left] = true;
        return has;
    };
    auto starts = [&](const RECT& r) {
        std::vector<bool> has = text_columns(r);
        std::vector<int> found;
        // Large enough that the first text column counts as a start. With text in columns 10 to
        // 12, 15 and 40, the gap of 2 before 15 is a space between letters, while the 24 empty
        // columns before 40 begin a new run: the starts are 10 and 40.
        int empty = 1000;
        for (size_t i = 0; i < has.size(); ++i) {
            if (has[i] && empty >= 8)
                found.push_back(r.left + int(i));
            empty = has[i] ? 0 : empty + 1;
        }
        return found;
    };
    std::vector<int> wide_starts = starts(wide), narrow_starts = starts(narrow);
    ASSERT_EQ(wide_starts.size(), 2u);
    ASSERT_EQ(narrow_starts.size(), 2u);
    int label_wide = wide_starts[0];
    // Ink is measured, not the position the text was drawn at, and differently shaped letters may
    // begin a pixel apart.
    EXPECT_LE(std::abs(wide_starts[0] - narrow_starts[0]), 1);
    EXPECT_LE(std::abs(wide_starts[1] - narrow_starts[1]), 1);
    // The "&W" is underlined: a row of text pixels below the glyphs under the W.
    int underline_row = -1;
    // Searches upwards from the item's bottom and stops at the first text pixel, which is the
    // underline if there is one, as it lies below the letter. The row stays -1 if the column holds
    // no text.
    for (int y = wide.bottom - 1; y >= wide.top && underline_row < 0; --y)
        if (screen.pixel(label_wide + 1, y) == DistinctColors::kMenuText)
            underline_row = y;
    ASSERT_GE(underline_row, 0);
    int run = 0;
    for (int x = label_wide; x < label_wide + 12; ++x)
        run += screen.pixel(x, underline_row) == DistinctColors::kMenuText;
    // A row through the foot of the W itself would have only a few scattered pixels; six or more
    // within twelve columns need a line.
    EXPECT_GE(run, 6);
}

TEST_F(MenuTrackTest, TheDefaultItemIsDrawnBoldAndTheMenuIsWideEnoughForIt)
{
    DistinctColors colors;
    // Both items carry the same text, so any difference in ink comes from the default item's bold
    // face alone.
    HMENU same = CreatePopupMenu();
    AppendMenu(same, MF_STRING, 1, "Close window");
    AppendMenu(same, MF_STRING, 2, "Close window");
    // FALSE makes the 2 a command id, which is the second item, at position 1.
    SetMenuDefaultItem(same, 2, FALSE);
    std::swap(same, menu);
    gdi::Bitmap screen;
    RECT plain {}, bold {};
    track({ [&] {
               plain = open_menu()->item_rect(0);
               bold = open_menu()->item_rect(1);
               screen = user::ComposeScreen();
           },
        key(VK_ESCAPE) });
    std::swap(same, menu);
    DestroyMenu(same);
    struct Ink {
        int pixels = 0, right = 0;
    };
    auto ink = [&](const RECT& r) {
        Ink found;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (screen.pixel(x, y) == DistinctColors::kMenuText) {
                    ++found.pixels;
                    // Kept relative to the item's left edge and one past the pixel, so ink in the
                    // first column gives 1 and the value compares directly with a width.
                    found.right = std::max(found.right, x + 1 - int(r.left));
                }
        return found;
    };
    Ink normal = ink(plain), heavy = ink(bold);
    ASSERT_GT(normal.pixels, 0);
    // At least a quarter more ink is asked for: 200 plain pixels need more than 250 bold ones, so
    // a stray pixel cannot pass for bold.
    EXPECT_GT(heavy.pixels, normal.pixels * 5 / 4) << "struck twice";
    EXPECT_GT(heavy.right, normal.right);
    // Strictly less, because ink reaching the last column would be a sign of a label cut off at
    // the item's edge.
    EXPECT_LT(heavy.right, bold.right - bold.left) << "the bold label fits its item";
}

}
