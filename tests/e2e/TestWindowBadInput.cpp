// The real window under input that comes at a bad time: while a modal loop runs (the
// About box, a message box, an open drop-down), the desktop's close request while a box
// is open, events that arrive after their window is gone, a signal, and a display that
// goes away under the program. No crash, nothing leaked (the sanitizers would change
// the exit status), and an exit status that says what happened.
#include "Flows.h"
#include "WindowSession.h"

#include <csignal>
#include <gtest/gtest.h>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// A modal state of the program, reached the same way in the window and in a script.
struct ModalState {
    const char* name;
    std::function<void(WindowSession&)> enter;
    std::string script;
    const char* leave_key; // what closes it after the input below, if anything
};

std::vector<ModalState> ModalStates()
{
    const Json& open = OpeningDump();
    POINT field = CentreOf(open, kDeleteRow), del = CentreOf(open, kDelete),
          box = CentreOf(open, kTextColor);
    return {
        { "the About box",
            [](WindowSession& w) {
                w.key("alt+space");
                w.key("Up Return");
            },
            "key alt+space\nkey Up\nkey Return\n", "Escape" },
        // A field that is no number makes the exchange show a message box.
        { "a message box",
            [=](WindowSession& w) {
                w.click(field);
                w.key("ctrl+a");
                w.type("x");
                w.click(del);
            },
            ClickAt(field) + "key ctrl+a\ntype x\n" + ClickAt(del), "Return" },
        // The click on "insert" below closes it.
        { "an open drop-down", [=](WindowSession& w) { w.click(box); }, ClickAt(box), "" },
    };
}

bool NoSanitizerReport(const std::string& err)
{
    return err.find("Sanitizer") == std::string::npos
        && err.find("runtime error") == std::string::npos;
}

// Clicks, typing, the wheel and keys meant for the main dialog go where the modal loop
// sends them, exactly as in the same script run headless.
TEST(RealWindowBadInput, InputWhileAModalLoopRuns)
{
    const Json& open = OpeningDump();
    POINT insert = CentreOf(open, kInsert), list = CentreOf(open, kList);
    for (const ModalState& state : ModalStates()) {
        SCOPED_TRACE(state.name);
        WindowSession window;
        ASSERT_TRUE(window.open());
        state.enter(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(state.script)));
        window.type("q");
        window.click(list, 5);
        window.key("Down");
        window.click(insert);
        std::string input = "type q\n" + WheelOver(kList, -1) + "key Down\n" + ClickAt(insert);
        if (*state.leave_key) {
            window.key(state.leave_key);
            input += std::string("key ") + state.leave_key + "\n";
        }
        EXPECT_TRUE(window.shows(HeadlessPicture(state.script + input)));
        EXPECT_TRUE(window.program().running());
    }
}

// The desktop's close request goes to the active dialog: a box closes as by its close
// button, its owner stays; the next request ends the program.
TEST(RealWindowBadInput, TheCloseRequestWhileABoxIsOpenClosesTheBox)
{
    for (const ModalState& state : ModalStates()) {
        if (std::string(state.name) == "an open drop-down")
            continue;
        SCOPED_TRACE(state.name);
        WindowSession window;
        ASSERT_TRUE(window.open());
        state.enter(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(state.script)));
        window.x().request_close(window.xid());
        // SC_CLOSE (61536) for the active window.
        EXPECT_TRUE(window.shows(HeadlessPicture(state.script + "syscommand 61536\n")));
        EXPECT_TRUE(window.program().running());
        window.x().request_close(window.xid());
        EXPECT_EQ(window.wait_for_exit(), 0);
    }
}

// With a drop-down open the main dialog is the active one: the request ends the program.
TEST(RealWindowBadInput, TheCloseRequestWithADropDownOpenEndsTheProgram)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(CentreOf(OpeningDump(), kTextColor));
    ASSERT_TRUE(window.shows(HeadlessPicture(ClickAt(CentreOf(OpeningDump(), kTextColor)))));
    window.x().request_close(window.xid());
    EXPECT_EQ(window.wait_for_exit(), 0);
    EXPECT_TRUE(NoSanitizerReport(window.err()));
}

// Input that was on its way when its window went: the second click of a double click on
// the About box's OK lands on the main dialog beneath, a second Esc closes the main
// dialog, a close request sent right after OK goes to the main dialog.
TEST(RealWindowBadInput, EventsAfterTheirWindowIsGone)
{
    Session headless;
    ASSERT_EQ(
        headless.run("key alt+space\nkey Up\nkey Return\n" + DumpTo(headless.path("about.json")))
            .status,
        0);
    Json about = headless.json("about.json");
    const Json* ok = nullptr;
    for (const Json* popup : Popups(about))
        if ((*popup)["class"] == "#32770")
            ok = FindId(*popup, 1);
    ASSERT_NE(ok, nullptr);
    POINT ok_button = Centre(RectOf((*ok)["rect"]));
    std::string about_box = "key alt+space\nkey Up\nkey Return\n";
    auto open_about = [](WindowSession& w) {
        w.key("alt+space");
        w.key("Up Return");
    };
    {
        SCOPED_TRACE("double click on OK");
        WindowSession window;
        ASSERT_TRUE(window.open());
        open_about(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(about_box)));
        window.move_to(ok_button);
        window.xdotool({ "click", "--repeat", "2", "--delay", "1", "1" });
        EXPECT_TRUE(window.shows(HeadlessPicture(about_box + "dblclick "
            + std::to_string(ok_button.x) + " " + std::to_string(ok_button.y) + "\n")));
        EXPECT_TRUE(window.program().running());
    }
    {
        SCOPED_TRACE("Esc twice");
        WindowSession window;
        ASSERT_TRUE(window.open());
        open_about(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(about_box)));
        window.key("Escape Escape");
        EXPECT_EQ(window.wait_for_exit(), 0);
        EXPECT_TRUE(NoSanitizerReport(window.err()));
    }
    {
        SCOPED_TRACE("close request after OK");
        WindowSession window;
        ASSERT_TRUE(window.open());
        open_about(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(about_box)));
        window.click(ok_button);
        window.x().request_close(window.xid());
        EXPECT_EQ(window.wait_for_exit(), 0);
        EXPECT_TRUE(NoSanitizerReport(window.err()));
    }
}

// SIGTERM, SIGINT and SIGHUP (the terminal closing) end every loop as WM_QUIT does: the
// program winds down cleanly.
TEST(RealWindowBadInput, ASignalEndsTheProgramCleanly)
{
    for (int number : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(number);
        WindowSession window;
        ASSERT_TRUE(window.open());
        ModalStates()[0].enter(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(ModalStates()[0].script)));
        window.program().signal(number);
        EXPECT_EQ(window.wait_for_exit(), 0);
        EXPECT_TRUE(NoSanitizerReport(window.err()));
    }
}

// The X server ends under the program, idle or inside a modal loop: every loop ends,
// the windows and the rows are freed, and the status is 1.
TEST(RealWindowBadInput, TheDisplayGoingAwayEndsTheProgramWithStatusOne)
{
    std::vector<ModalState> states = ModalStates();
    states.insert(states.begin(), { "idle", [](WindowSession&) {}, "", "" });
    for (const ModalState& state : states) {
        SCOPED_TRACE(state.name);
        WindowSession window;
        ASSERT_TRUE(window.open());
        state.enter(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(state.script)));
        window.display().stop();
        EXPECT_EQ(window.wait_for_exit(30), 1);
        std::string err = window.err();
        EXPECT_NE(err.find("the display went away"), std::string::npos);
        EXPECT_TRUE(NoSanitizerReport(err))
            << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
    }
}

}
}
