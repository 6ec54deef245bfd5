// What the desktop does to the application, driven headless by `desktop` lines: the
// close request goes to the active dialog (the About box or a message box when one is
// open), the focus leaving cancels what is open and greys the caption and coming back
// restores both, minimising and restoring keep the rows and the focus.
#include "Flows.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace e2e {
namespace {

bool Exists(const Session& session, const std::string& name)
{
    return std::filesystem::exists(session.path(name));
}

// The main dialog's frame and caption: the rows of its window above its client area.
RECT CaptionArea(const Json& dump)
{
    const Json& main = MainDialog(dump);
    RECT outer = RectOf(main["rect"]), client = RectOf(main["client"]);
    return { outer.left, outer.top, outer.right, client.top };
}

const Json* Dialog(const Json& dump, const std::string& caption)
{
    for (const Json* window : Popups(dump))
        if ((*window)["class"] == "#32770" && (*window)["text"] == caption)
            return window;
    return nullptr;
}

// The program ended with status 0 before the script did, which says so.
testing::AssertionResult EndedEarly(const Result& result)
{
    if (result.status != 0 || result.err.find(": the program ended here; ") == std::string::npos
        || result.err.find("Sanitizer") != std::string::npos)
        return testing::AssertionFailure() << "status " << result.status << ": " << result.err;
    return testing::AssertionSuccess();
}

// Where the opening dialog has that control: `click-id` needs an active window.
std::string ClickOn(int id)
{
    RECT r = RectOf(Ctl(OpeningDump(), id)["rect"]);
    return "click " + std::to_string((r.left + r.right) / 2) + " "
        + std::to_string((r.top + r.bottom) / 2) + "\n";
}

constexpr int kColorCaptionText = 9;

const char* const kAboutCaption = "Info \xC3\xBC"
                                  "ber Prismrow";

struct Modal {
    const char* name;
    std::string open;
};

// The modal states a close request may meet: the main dialog alone, the About box, the
// message box of a failed exchange.
const Modal kModals[] = {
    { "the main dialog", "" },
    { "the About box", "syscommand 16\n" },
    { "a message box", Fill(kCellRow, "abc") + Press(kSetCell) },
};

TEST(Desktop, TheCloseRequestGoesToTheActiveDialog)
{
    for (bool away : { false, true }) {
        for (const Modal& modal : kModals) {
            SCOPED_TRACE(std::string(modal.name) + (away ? ", the focus elsewhere" : ""));
            bool main_alone = modal.open.empty();
            Session session;
            Result result = session.run(modal.open + DumpTo("open.json")
                + (away ? "desktop focus-out\n" : "") + "desktop close\n"
                + (away ? "desktop focus-in\n" : "") + DumpTo("after.json"));
            EXPECT_TRUE(main_alone ? EndedEarly(result) : EndedCleanly(result));
            Json open = session.json("open.json");
            ASSERT_EQ(Popups(open).size(), main_alone ? 0u : 1u);
            if (main_alone) {
                EXPECT_FALSE(Exists(session, "after.json")) << "the main dialog did not end";
                continue;
            }
            // The box closed; its disabled owner did not hear the request.
            ASSERT_TRUE(Exists(session, "after.json"));
            Json after = session.json("after.json");
            EXPECT_TRUE(Popups(after).empty());
            EXPECT_EQ(MainDialog(after)["enabled"], true);
            EXPECT_EQ(after["active"], MainDialog(after)["hwnd"]);
        }
    }
}

// A menu or drop-down open meanwhile closes first, choosing nothing; the main dialog
// then ends.
TEST(Desktop, TheCloseRequestClosesAnOpenMenuAndEndsTheDialog)
{
    for (const std::string& open : { std::string("key alt+space\n"), Press(kBackground) }) {
        SCOPED_TRACE(open);
        Session session;
        Result result
            = session.run(open + DumpTo("open.json") + "desktop close\n" + DumpTo("after.json"));
        EXPECT_TRUE(EndedEarly(result));
        EXPECT_EQ(Popups(session.json("open.json")).size(), 1u);
        EXPECT_FALSE(Exists(session, "after.json"));
    }
}

// While the desktop's focus is elsewhere nothing is active and nothing has the focus:
// what was open (a menu, a drop-down) is closed, the caption is in the inactive colours
// and keys reach nothing. Back in the foreground the picture is the one the same steps
// give with what was open closed by Esc.
TEST(Desktop, TheFocusLeavingCancelsWhatIsOpenAndGreysTheCaption)
{
    struct Case {
        const char* name;
        std::string open;
        std::string closed;
    };
    const Case cases[] = {
        { "the list focused", "", "" },
        { "an edit field focused", Press(kCellText), Press(kCellText) },
        { "the system menu", "key alt+space\nkey Down\n", "key alt+space\nkey Down\nkey Escape\n" },
        { "an opened colour box", Press(kBackground) + "key Down\n",
            Press(kBackground) + "key Down\nkey Escape\n" },
    };
    // An inactive caption is an active one in the inactive colours. (The About box
    // opened and closed makes the caption paint again in them.)
    Session grey;
    grey.run(SysColor(kColorActiveCaption, kClassicInactiveCaption)
        + SysColor(kColorCaptionText, kClassicInactiveCaptionText) + "syscommand 16\nkey Escape\n"
        + ShotTo("inactive.png"));
    gdi::Bitmap inactive = grey.png("inactive.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session expected;
        expected.run(c.closed + DumpTo("closed.json") + ShotTo("closed.png"));
        Json closed = expected.json("closed.json");

        Session session;
        Result result = session.run(c.open + ShotTo("active.png") + "desktop focus-out\n"
            + DumpTo("away.json") + ShotTo("away.png") + "type 42\nkey Delete\n"
            + "desktop focus-in\n" + DumpTo("back.json") + ShotTo("back.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json away = session.json("away.json");
        EXPECT_TRUE(away["active"].is_null());
        EXPECT_TRUE(away["focus"].is_null());
        EXPECT_TRUE(Popups(away).empty());
        RECT caption = CaptionArea(away);
        EXPECT_FALSE(SameArea(session.png("active.png"), inactive, caption));
        EXPECT_TRUE(SameArea(session.png("away.png"), inactive, caption));

        Json back = session.json("back.json");
        EXPECT_EQ(back["active"], MainDialog(back)["hwnd"]);
        EXPECT_EQ(back["focus"], closed["focus"]) << "the focus did not come back";
        EXPECT_EQ(back["windows"], closed["windows"])
            << "the keys typed while away reached a window";
        EXPECT_TRUE(IsEmpty(ChangedArea(expected.png("closed.png"), session.png("back.png"))));
    }
}

// The About box stays what is active: away its caption is grey, back it is active with
// its focus on OK. A click on the application meanwhile brings it back by itself.
TEST(Desktop, TheFocusComesBackToTheDialogThatHadIt)
{
    Session session;
    Result result = session.run("syscommand 16\n" + DumpTo("open.json") + "desktop focus-out\n"
        + DumpTo("away.json") + "desktop focus-in\n" + DumpTo("back.json") + "key Escape\n"
        + "desktop focus-out\n" + ClickOn(kCellText) + "type 42\n" + DumpTo("clicked.json"));
    EXPECT_TRUE(EndedCleanly(result));
    Json open = session.json("open.json"), away = session.json("away.json"),
         back = session.json("back.json"), clicked = session.json("clicked.json");
    const Json* about = Dialog(open, kAboutCaption);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(Dialog(away, kAboutCaption), nullptr);
    EXPECT_TRUE(away["active"].is_null());
    EXPECT_EQ(back["active"], (*about)["hwnd"]);
    EXPECT_EQ(back["focus"], open["focus"]);
    EXPECT_EQ(MainDialog(back)["enabled"], false);

    EXPECT_EQ(clicked["active"], MainDialog(clicked)["hwnd"]);
    EXPECT_EQ(clicked["focus"], Ctl(clicked, kCellText)["hwnd"]);
    EXPECT_EQ(Ctl(clicked, kCellText)["text"], "42");
}

// Minimised, the dialog is iconic and nothing of it is active; restored, it has its rows,
// its focus and its picture again, also when the desktop's focus had gone meanwhile.
// While a modal box has disabled it, it is not minimised; it is restored only once
// minimised.
TEST(Desktop, MinimisingAndRestoringKeepTheRowsAndTheFocus)
{
    std::string setup = Press(kInsert) + Press(kInsert) + Fill(kCellText, "hi");
    for (bool away : { false, true }) {
        SCOPED_TRACE(away ? "the focus elsewhere meanwhile" : "the focus here");
        Session session;
        Result result = session.run(setup + DumpTo("before.json") + ShotTo("before.png")
            + "desktop restore\n" + DumpTo("unchanged.json") + "desktop minimize\n"
            + (away ? "desktop focus-out\n" : "") + DumpTo("iconic.json") + "desktop restore\n"
            + DumpTo("after.json") + ShotTo("after.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json before = session.json("before.json"), iconic = session.json("iconic.json"),
             after = session.json("after.json");
        EXPECT_EQ(session.json("unchanged.json"), before);
        EXPECT_EQ(MainDialog(iconic)["iconic"], true);
        EXPECT_TRUE(iconic["active"].is_null());
        EXPECT_EQ(Ctl(iconic, kList)["rows"].size(), 12u);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(IsEmpty(ChangedArea(session.png("before.png"), session.png("after.png"))));
    }
    for (const Modal& modal : kModals) {
        if (modal.open.empty())
            continue;
        SCOPED_TRACE(modal.name);
        Session session;
        Result result = session.run(
            modal.open + DumpTo("open.json") + "desktop minimize\n" + DumpTo("after.json"));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_EQ(session.json("after.json"), session.json("open.json"));
    }
}

}
}
