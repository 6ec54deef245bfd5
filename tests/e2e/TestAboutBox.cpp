// The About box: opened by the system commands 16 to 31 (whatever the bits above bit 15),
// by the system menu's last item with the mouse or the keyboard (Alt+Space, or Alt or F10
// alone and then Down); modal over the main dialog, which is disabled meanwhile; closed
// by OK, Enter, Esc and its close command.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

const char* const kAboutCaption = "Info \xC3\xBC"
                                  "ber Prismrow";

const Json* AboutBox(const Json& dump)
{
    for (const Json* window : Popups(dump))
        if ((*window)["class"] == "#32770" && (*window)["text"] == kAboutCaption)
            return window;
    return nullptr;
}

// The About box is open, active, with its focus on OK, over a disabled main dialog.
testing::AssertionResult AboutBoxIsOpen(const Json& dump)
{
    const Json* about = AboutBox(dump);
    if (!about)
        return testing::AssertionFailure() << "no About box";
    const Json* ok = FindId(*about, 1);
    if (!ok || (*ok)["text"] != "OK" || dump["focus"] != (*ok)["hwnd"])
        return testing::AssertionFailure() << "the About box's OK button does not have the focus";
    if (StaticText(*about) != "Prismrow, Version 1.0")
        return testing::AssertionFailure() << "the About box says '" << StaticText(*about) << "'";
    if (dump["active"] != (*about)["hwnd"] || MainDialog(dump)["enabled"] != false)
        return testing::AssertionFailure() << "the About box is not modal over the main dialog";
    return testing::AssertionSuccess();
}

// Back to the main dialog as it was: active, enabled, the focus in the list, no popup.
testing::AssertionResult BackToTheMainDialog(const Json& dump)
{
    if (!Popups(dump).empty())
        return testing::AssertionFailure() << Popups(dump).size() << " popups still open";
    const Json& main = MainDialog(dump);
    if (main["enabled"] != true || dump["active"] != main["hwnd"])
        return testing::AssertionFailure() << "the main dialog is not active and enabled";
    if (dump["focus"] != Ctl(dump, kList)["hwnd"])
        return testing::AssertionFailure() << "the focus did not come back to the list";
    if (Ctl(dump, kList)["rows"].size() != 10)
        return testing::AssertionFailure() << "the list changed";
    return testing::AssertionSuccess();
}

TEST(AboutBox, OpensFromEachSystemCommandWhoseLowSixteenBitsLieInSixteenToThirtyOne)
{
    for (const char* command : { "16", "17", "31", "0x10010", "0x1001F", "0xFFFF0014" }) {
        SCOPED_TRACE(command);
        Session session;
        Result result = session.run(std::string("syscommand ") + command + "\n"
            + DumpTo("open.json") + ShotTo("open.png") + "key Escape\n" + DumpTo("closed.json"));
        EXPECT_TRUE(EndedCleanly(result));
        Json open = session.json("open.json");
        EXPECT_TRUE(AboutBoxIsOpen(open));
        EXPECT_TRUE(BackToTheMainDialog(session.json("closed.json")));

        // The icon control shows a picture, not a plain face.
        if (const Json* about = AboutBox(open)) {
            const Json& icon = (*about)["children"].at(0);
            EXPECT_EQ(icon["style"].get<uint32_t>() & 0x1F, 3u); // SS_ICON
            EXPECT_GE(ColorsIn(session.png("open.png"), RectOf(icon["rect"])).size(), 3u);
        }
    }
}

TEST(AboutBox, OtherCommandsGoToDefaultProcessing)
{
    for (const char* command : { "0", "15", "32", "0x1000F", "0x10020", "0xFFF0" }) {
        SCOPED_TRACE(command);
        Session session;
        Result result
            = session.run(std::string("syscommand ") + command + "\n" + DumpTo("after.json"));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_TRUE(BackToTheMainDialog(session.json("after.json")));
    }
}

// The close box at the right end of the About box's caption, as a first run shows it.
std::string ClickAboutCloseBox()
{
    Session session;
    session.run("syscommand 16\n" + DumpTo("about.json"));
    Json dump = session.json("about.json");
    const Json* about = AboutBox(dump);
    return about ? At("click", CaptionOf(*about).close_box) : "";
}

TEST(AboutBox, ClosesByOkEnterEscItsCloseCommandAndItsCloseBox)
{
    std::string close_box = ClickAboutCloseBox();
    ASSERT_FALSE(close_box.empty());
    for (const std::string& closer : std::vector<std::string> { "click-id 1", "key Return",
             "key Escape", "key space", "syscommand 0xF060", close_box }) {
        SCOPED_TRACE(closer);
        Session session;
        Result result = session.run("syscommand 16\n" + DumpTo("first.json") + closer + "\n"
            + DumpTo("closed.json") + "syscommand 16\n" + DumpTo("second.json"));
        EXPECT_TRUE(EndedCleanly(result));
        Json first = session.json("first.json"), second = session.json("second.json");
        EXPECT_TRUE(AboutBoxIsOpen(first));
        EXPECT_TRUE(BackToTheMainDialog(session.json("closed.json")));
        // Each command shows a fresh box.
        EXPECT_TRUE(AboutBoxIsOpen(second));
        if (AboutBox(first) && AboutBox(second)) {
            EXPECT_NE((*AboutBox(first))["hwnd"], (*AboutBox(second))["hwnd"]);
        }
    }
}

TEST(AboutBox, OpensFromTheSystemMenuBoxAndItsMnemonic)
{
    Session session;
    Result result = session.run(ClickSystemMenuBox() + DumpTo("menu.json") + "key o\n"
        + DumpTo("open.json") + "click-id 1\n" + DumpTo("closed.json"));
    EXPECT_TRUE(EndedCleanly(result));
    Json menu = session.json("menu.json");
    const Json* popup = FindClass(menu, "#32768");
    ASSERT_NE(popup, nullptr) << "the click opened no menu";
    EXPECT_EQ((*popup)["items"], MainDialog(menu)["sysmenu"]);
    EXPECT_TRUE(AboutBoxIsOpen(session.json("open.json")));
    EXPECT_TRUE(BackToTheMainDialog(session.json("closed.json")));
}

TEST(AboutBox, OpensFromAltSpaceAndTheLastItemChosenByKeyboard)
{
    Session session;
    Result result = session.run("key alt+space\n" + DumpTo("menu.json") + "key Up\nkey Return\n"
        + DumpTo("open.json") + "key Return\n" + DumpTo("closed.json"));
    EXPECT_TRUE(EndedCleanly(result));
    Json menu = session.json("menu.json");
    const Json* popup = FindClass(menu, "#32768");
    ASSERT_NE(popup, nullptr) << "Alt+Space opened no menu";
    EXPECT_EQ((*popup)["items"].back()["id"], 16);
    EXPECT_TRUE(AboutBoxIsOpen(session.json("open.json")));
    EXPECT_TRUE(BackToTheMainDialog(session.json("closed.json")));
}

// Where the desktop takes Alt+Space, Alt or F10 pressed alone selects the system menu
// (its box inverted, nothing open yet) and Down opens it; Esc twice leaves it as it was.
TEST(AboutBox, OpensFromMenuModeWhichAltOrF10AloneEnters)
{
    Session plain;
    ASSERT_EQ(plain.run(ShotTo("opening.png")).status, 0);
    for (const char* key : { "Alt", "F10" }) {
        SCOPED_TRACE(key);
        Session session;
        Result result = session.run(std::string("key ") + key + "\n" + DumpTo("mode.json")
            + ShotTo("mode.png") + "key Down\n" + DumpTo("menu.json") + "key Escape\nkey Escape\n"
            + ShotTo("left.png") + "key " + key + "\nkey Down\nkey Up\nkey Return\n"
            + DumpTo("open.json"));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_TRUE(Popups(session.json("mode.json")).empty()) << "menu mode opens nothing";
        EXPECT_NE(session.png("mode.png"), plain.png("opening.png"));
        Json menu = session.json("menu.json");
        const Json* popup = FindClass(menu, "#32768");
        ASSERT_NE(popup, nullptr) << "Down opened no menu";
        EXPECT_EQ((*popup)["items"], MainDialog(menu)["sysmenu"]);
        EXPECT_EQ(session.png("left.png"), plain.png("opening.png"));
        EXPECT_TRUE(AboutBoxIsOpen(session.json("open.json")));
    }
}

TEST(AboutBox, TheMainDialogTakesNoInputWhileItIsOpen)
{
    // Clicks on controls of the main dialog that the box leaves uncovered reach nothing.
    Session session;
    session.run("syscommand 16\n" + DumpTo("probe.json"));
    Json probe = session.json("probe.json");
    ASSERT_NE(AboutBox(probe), nullptr);
    RECT box = RectOf((*AboutBox(probe))["rect"]);
    std::string clicks;
    int reachable = 0;
    for (int id : { kInsert, kDelete, kCellRects, kSet, kBigFocus }) {
        RECT r = RectOf(Ctl(probe, id)["rect"]);
        POINT centre { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        if (centre.x >= box.left && centre.x < box.right && centre.y >= box.top
            && centre.y < box.bottom)
            continue;
        clicks += "click " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
        ++reachable;
    }
    ASSERT_GE(reachable, 2);
    Result result = session.run("syscommand 16\n" + clicks + "key Tab\n" + DumpTo("open.json")
        + "key Escape\n" + DumpTo("closed.json"));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_TRUE(AboutBoxIsOpen(session.json("open.json")));
    Json closed = session.json("closed.json");
    EXPECT_TRUE(BackToTheMainDialog(closed));
    for (int id : { kCellRects, kBigFocus })
        EXPECT_EQ(Ctl(closed, id)["checked"], 0);
}

}
}
