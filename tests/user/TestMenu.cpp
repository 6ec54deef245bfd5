// The menu data functions: building menus, item states, texts, submenus, stale handles.
#include "user/internal/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<std::string, UINT>>;

// Reads one item's text through a fixed buffer, so it returns at most 127 characters. The buffer
// starts as "unchanged" so that a lookup that fails and writes nothing comes back as that word,
// which tells it apart from an item whose text is empty.
std::string text_of(HMENU menu, UINT position, UINT flags = MF_BYPOSITION)
{
    char buffer[128] = "unchanged";
    GetMenuString(menu, position, buffer, sizeof buffer, flags);
    return buffer;
}

// Flattens a menu into text and id pairs, so one comparison checks order, texts and ids together.
// A separator comes out as an empty text with id 0. An invalid handle has a count of -1, so the
// loop never runs and the result is empty.
Items items_of(HMENU menu)
{
    Items items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        items.emplace_back(text_of(menu, i), GetMenuItemID(menu, i));
    return items;
}

// A menu that destroys itself with the test.
struct OwnedMenu {
    HMENU handle = CreatePopupMenu();
    // Destroying a menu also destroys the submenus still attached to it, so the tests hold
    // attached inner menus as bare handles and wrap only the outermost one.
    ~OwnedMenu() { DestroyMenu(handle); }
    operator HMENU() const { return handle; }
};

TEST(MenuBuild, AppendAndInsertPutItemsWhereWindowsDoes)
{
    OwnedMenu menu;
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 10, "&Ten"));
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 30, "Thirty\tCtrl+3"));
    // The three appends left Ten, separator, Thirty. This insert goes in front of them all and
    // shifts each by one.
    EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 5, "Five"));
    EXPECT_TRUE(InsertMenu(menu, UINT(-1), MF_BYPOSITION | MF_STRING, 40, "Forty"));
    // By command, the number names the item to insert in front of: id 30 is at position 3 by now,
    // so the new item takes position 3 and Thirty moves to 4. An id that isn't found adds nothing,
    // as the next call checks.
    EXPECT_TRUE(InsertMenu(menu, 30, MF_BYCOMMAND | MF_STRING, 25, "Before thirty"));
    EXPECT_FALSE(InsertMenu(menu, 99, MF_BYCOMMAND | MF_STRING, 1, "no such command"));
    EXPECT_EQ(items_of(menu),
        (Items { { "Five", 5 }, { "&Ten", 10 }, { "", 0 }, { "Before thirty", 25 },
            { "Thirty\tCtrl+3", 30 }, { "Forty", 40 } }));
}

TEST(MenuBuild, SeparatorHasNoTextAndReportsItsKind)
{
    OwnedMenu menu;
    // The text passed here must be dropped: the length query below expects 0 although a string was
    // given.
    AppendMenu(menu, MF_SEPARATOR, 0, "ignored");
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuString(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
    EXPECT_EQ(GetMenuItemID(menu, 0), 0u);
}

TEST(MenuBuild, BitmapAndOwnerDrawnItemsAreRefused)
{
    OwnedMenu menu;
    EXPECT_FALSE(AppendMenu(menu, MF_BITMAP, 1, nullptr));
    EXPECT_FALSE(AppendMenu(menu, MF_OWNERDRAW, 1, nullptr));
    // A refused append must leave nothing behind, not even an empty item.
    EXPECT_EQ(GetMenuItemCount(menu), 0);
}

TEST(MenuState, EnableAndCheckReturnThePreviousStateByCommandOrPosition)
{
    OwnedMenu menu;
    AppendMenu(menu, MF_STRING | MF_GRAYED, 1, "One");
    AppendMenu(menu, MF_STRING | MF_CHECKED, 2, "Two");
    // The calls run in the order written as the array is initialised, so each expected value is
    // the state the earlier rows left. Item 1 goes from grayed to enabled to disabled to grayed.
    // MF_ENABLED and MF_UNCHECKED are 0, so a previous state of 0 is a success and only UINT(-1)
    // means the item wasn't found. Position 2 fails although a command 2 exists.
    struct {
        UINT result, expected;
    } steps[] = {
        { EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED },
        { EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED },
        { EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), MF_DISABLED },
        { EnableMenuItem(menu, 7, MF_BYCOMMAND | MF_GRAYED), UINT(-1) },
        { EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED), UINT(-1) },
        { CheckMenuItem(menu, 2, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED },
        { CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED },
        { CheckMenuItem(menu, 9, MF_BYCOMMAND | MF_CHECKED), UINT(-1) },
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(steps[i].result, steps[i].expected) << "step " << i;
    // Graying replaced the earlier disabled state instead of adding to it, and checking left the
    // gray state alone, so exactly these two flags remain.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), UINT(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), UINT(MF_STRING));
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYCOMMAND), UINT(-1));
}

TEST(MenuState, OneItemIsTheDefaultAndIsReportedByIdOrPosition)
{
    OwnedMenu menu;
    HMENU inner = CreatePopupMenu();
    AppendMenu(inner, MF_STRING, 21, "Inner");
    // The submenu gets its own default before it is attached; the into_popups column finds this 21
    // through the outer menu.
    SetMenuDefaultItem(inner, 21, FALSE);
    AppendMenu(menu, MF_STRING, 1, "One");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "Two");
    AppendMenu(menu, MF_POPUP, UINT_PTR(inner), "Sub");
    // Serves both ways: as the item to set it clears the default, and as a result it means there
    // is no default to report.
    constexpr UINT none = UINT(-1);
    // The rows build on each other, since all act on the same menu. A failed set must keep the
    // previous default, so the three failing rows repeat the popup row's results. Id 21 fails
    // because setting a default by command doesn't search submenus. The popup is found by position
    // 2, but its id reads as none because a popup item has no command id.
    struct Step {
        const char* what;
        UINT item, by_position;
        BOOL result;
        UINT id, position, with_disabled, into_popups;
        std::vector<bool> marked; // items 0 and 1
    } steps[] = {
        { "one by command", 1, FALSE, TRUE, 1, 0, 1, 1, { true, false } },
        // A disabled default is only reported when asked for.
        { "two by position", 1, TRUE, TRUE, none, none, 2, none, { false, true } },
        // A popup's default is its submenu's when asked to go into popups.
        { "the popup", 2, TRUE, TRUE, none, 2, none, 21, { false, false } },
        { "the submenu's item", 21, FALSE, FALSE, none, 2, none, 21, { false, false } },
        { "no such command", 99, FALSE, FALSE, none, 2, none, 21, { false, false } },
        { "no such position", 3, TRUE, FALSE, none, 2, none, 21, { false, false } },
        { "cleared", none, FALSE, TRUE, none, none, none, none, { false, false } },
    };
    for (const Step& s : steps) {
        EXPECT_EQ(SetMenuDefaultItem(menu, s.item, s.by_position), s.result) << s.what;
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), s.id) << s.what;
        EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), s.position) << s.what;
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), s.with_disabled) << s.what;
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_GOINTOPOPUPS), s.into_popups) << s.what;
        // A popup's state holds its item count where the flag would be.
        std::vector<bool> marked;
        for (int i = 0; i < 2; ++i)
            marked.push_back(GetMenuState(menu, i, MF_BYPOSITION) & MFS_DEFAULT);
        EXPECT_EQ(marked, s.marked) << s.what;
    }
}

TEST(MenuText, GetMenuStringTruncatesAndReportsLengths)
{
    OwnedMenu menu;
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    // Five bytes hold four characters and the terminator, so "&Close" is cut to "&Clo" and the
    // returned length is 4, without the terminator.
    char small[5] = "xxxx";
    EXPECT_EQ(GetMenuString(menu, SC_CLOSE, small, sizeof small, MF_BYCOMMAND), 4);
    EXPECT_STREQ(small, "&Clo");
    // With no buffer the call returns the full length: 6 for "&Close", 1 for the tab and 6 for
    // "Alt+F4" make 13.
    EXPECT_EQ(GetMenuString(menu, 0, nullptr, 0, MF_BYPOSITION), 13);
    EXPECT_EQ(text_of(menu, 0), "&Close\tAlt+F4");
    EXPECT_EQ(text_of(menu, 1), "unchanged");
    EXPECT_EQ(GetMenuString(menu, 1, small, sizeof small, MF_BYPOSITION), 0);
}

TEST(MenuText, LabelAcceleratorAndMnemonic)
{
    // The tab splits label from accelerator, and the label keeps its ampersands. The mnemonic is
    // the character after a single ampersand, in lower case; a doubled ampersand is skipped as a
    // pair, so "Save && &Quit" gives q and "&&Literal" gives 0. It is a whole code point, not a
    // byte, as the Cyrillic and Japanese rows need.
    struct {
        const char* text;
        const char* label;
        const char* accelerator;
        char32_t mnemonic;
    } cases[] = {
        { "&Close\tAlt+F4", "&Close", "Alt+F4", 'c' },
        { "Inf&o über Prismrow...", "Inf&o über Prismrow...", "", 'o' },
        { "Save && &Quit", "Save && &Quit", "", 'q' },
        { "&&Literal", "&&Literal", "", 0 },
        { "Ärger &Öl", "Ärger &Öl", "", U'ö' },
        { "&Привет", "&Привет", "", U'п' },
        { "&日本", "&日本", "", U'日' },
        { "Trailing&", "Trailing&", "", 0 },
        { "Plain\t", "Plain", "", 0 },
    };
    for (const auto& c : cases) {
        user::MenuItem item;
        item.text = c.text;
        EXPECT_EQ(item.label(), c.label) << c.text;
        EXPECT_EQ(item.accelerator(), c.accelerator) << c.text;
        EXPECT_EQ(item.mnemonic(), c.mnemonic) << c.text;
    }
}

TEST(MenuSubmenus, PopupItemsNameTheirSubmenuAndCountItsItems)
{
    OwnedMenu menu;
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 101, "Inner one");
    AppendMenu(sub, MF_STRING | MF_GRAYED, 102, "Inner two");
    AppendMenu(menu, MF_STRING, 1, "Outer");
    // With MF_POPUP the id argument carries the submenu's handle, which is why it is cast to an
    // integer.
    ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));

    EXPECT_EQ(GetSubMenu(menu, 1), sub);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(GetSubMenu(menu, -1), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 1), UINT(-1));
    // For a popup the state holds the submenu's item count in the second byte and the flags in the
    // low one: two items give 0x200, and with MF_POPUP 0x210.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    // By command, the search goes into submenus.
    EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(text_of(menu, 101, MF_BYCOMMAND), "Inner one");
    EXPECT_EQ(EnableMenuItem(menu, 102, MF_BYCOMMAND | MF_ENABLED), UINT(MF_GRAYED));
    EXPECT_TRUE(DeleteMenu(menu, 101, MF_BYCOMMAND));
    // The delete was asked of the outer menu, but the item lived in the submenu, so it is the
    // submenu's count that drops from 2 to 1.
    EXPECT_EQ(GetMenuItemCount(sub), 1);
}

TEST(MenuSubmenus, DestroyDeleteAndRemoveTreatSubmenusAsWindowsDoes)
{
    HMENU menu = CreatePopupMenu();
    HMENU deleted = CreatePopupMenu();
    HMENU removed = CreatePopupMenu();
    HMENU kept = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(deleted), "Deleted");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(removed), "Removed");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), "Kept");

    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(deleted));
    // The delete above shifted the items down, so position 0 is now "Removed". Removing only
    // detaches the submenu, which stays valid.
    EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(removed));
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(kept));
    // A removed submenu no longer belongs to the menu it came from and outlives it, so the caller
    // has to destroy it.
    EXPECT_TRUE(DestroyMenu(removed));
}

TEST(MenuSubmenus, AMenuCannotContainItself)
{
    OwnedMenu outer;
    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));
    // The handle member is named because reinterpret_cast doesn't apply the struct's conversion to
    // HMENU.
    EXPECT_FALSE(AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(outer.handle), "Self"));
    // The inner menu already hangs below the outer one, so this would close a loop through two
    // menus, which a comparison of just the two handles in the call wouldn't catch.
    EXPECT_FALSE(AppendMenu(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(outer.handle), "Loop"));
    AppendMenu(inner, MF_STRING, 7, "Leaf");
    // Modifying can attach a submenu too, so it needs the same check. The refused change must keep
    // the leaf, which the final count of 1 confirms.
    EXPECT_FALSE(ModifyMenu(
        inner, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(outer.handle), "Loop"));
    EXPECT_FALSE(AppendMenu(outer, MF_POPUP, 0x1234, "Not a menu"));
    EXPECT_EQ(GetMenuItemCount(outer), 1);
    EXPECT_EQ(GetMenuItemCount(inner), 1);
}

TEST(MenuModify, ReplacesTheItemAndDestroysASubmenuItLeaves)
{
    OwnedMenu menu;
    HMENU sub = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");
    AppendMenu(menu, MF_STRING, 2, "Two");
    EXPECT_TRUE(ModifyMenu(menu, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 1, "One"));
    // Once replaced, the item was the submenu's only link to a menu, so the submenu is destroyed
    // with it.
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_TRUE(ModifyMenu(menu, 2, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr));
    EXPECT_FALSE(ModifyMenu(menu, 9, MF_BYCOMMAND | MF_STRING, 9, "Nine"));
    EXPECT_EQ(items_of(menu), (Items { { "One", 1 }, { "", 0 } }));
    // The state comes wholly from the new flags: nothing of the former popup, neither its flag nor
    // its count, remains.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), UINT(MF_CHECKED));
}

TEST(MenuHandles, StaleAndInventedHandlesFailHarmlessly)
{
    HMENU stale = CreateMenu();
    ASSERT_TRUE(DestroyMenu(stale));
    // A fresh menu may take the slot again; the old handle still means nothing.
    OwnedMenu fresh;
    AppendMenu(fresh, MF_STRING, 1, "Fresh");
    // Four kinds of bad handle: one already destroyed, null, an arbitrary number, and the live
    // menu's handle with bits 24 and 27 flipped. The last must fail even though all its other bits
    // match a live menu.
    for (HMENU bad : { stale, static_cast<HMENU>(nullptr), reinterpret_cast<HMENU>(0x1234),
             reinterpret_cast<HMENU>(uintptr_t(fresh.handle) ^ (uintptr_t(8 ^ 1) << 24)) }) {
        char text[8] = "same";
        EXPECT_FALSE(IsMenu(bad));
        EXPECT_FALSE(DestroyMenu(bad));
        EXPECT_FALSE(AppendMenu(bad, MF_STRING, 1, "x"));
        EXPECT_FALSE(InsertMenu(bad, 0, MF_BYPOSITION, 1, "x"));
        EXPECT_FALSE(DeleteMenu(bad, 0, MF_BYPOSITION));
        EXPECT_EQ(GetMenuItemCount(bad), -1);
        EXPECT_EQ(GetMenuItemID(bad, 0), UINT(-1));
        EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), UINT(-1));
        EXPECT_EQ(EnableMenuItem(bad, 0, MF_BYPOSITION), UINT(-1));
        EXPECT_EQ(CheckMenuItem(bad, 0, MF_BYPOSITION), DWORD(-1));
        EXPECT_EQ(GetMenuString(bad, 0, text, sizeof text, MF_BYPOSITION), 0);
        // A failed read must not write to the buffer, not even a terminator.
        EXPECT_STREQ(text, "same");
        EXPECT_EQ(GetSubMenu(bad, 0), nullptr);
        EXPECT_FALSE(SetMenuDefaultItem(bad, 0, TRUE));
        EXPECT_EQ(GetMenuDefaultItem(bad, TRUE, 0), UINT(-1));
    }
    // The insert and delete calls above aimed at position 0, so had a bad handle reached the live
    // menu, its first item would no longer be this one.
    EXPECT_EQ(text_of(fresh, 0), "Fresh");
}

TEST(MenuHandles, PositionsOutOfRangeFail)
{
    OwnedMenu menu;
    AppendMenu(menu, MF_STRING, 1, "Only");
    EXPECT_EQ(GetMenuItemID(menu, 1), UINT(-1));
    EXPECT_EQ(GetMenuItemID(menu, -1), UINT(-1));
    EXPECT_FALSE(DeleteMenu(menu, 1, MF_BYPOSITION));
    EXPECT_FALSE(RemoveMenu(menu, 2, MF_BYCOMMAND));
    // Neither the position past the end nor the unknown id may remove anything, so the single item
    // is still there.
    EXPECT_EQ(GetMenuItemCount(menu), 1);
}

}
