// A session in the real window recorded with --record: clicks, typing and a drag done
// through the X server, the recording replayed headless, the replay's last picture the
// real window's last frame.
#include "Flows.h"
#include "WindowSession.h"

#include <csignal>
#include <gtest/gtest.h>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// The divider at the right edge of the list's first column, in the header's middle.
POINT FirstDivider(const Json& dump)
{
    const Json& list = Ctl(dump, kList);
    RECT header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
    return { header.left + list["columns"][0]["width"].get<int>(),
        (header.top + header.bottom) / 2 };
}

// The window's frames settled: the same picture over a quarter of a second.
gdi::Bitmap SettledPixels(WindowSession& window)
{
    gdi::Bitmap last = window.pixels();
    WaitFor([&] {
        gdi::Bitmap now = window.pixels();
        bool same = now == last;
        last = now;
        return same;
    });
    return last;
}

TEST(RealWindowRecord, TheRecordedSessionReplaysHeadlessToTheSamePixels)
{
    Session replay;
    std::string recording = replay.path("session.script");
    WindowSession::Options options;
    options.arguments = { "--record", recording };
    WindowSession window(options);
    ASSERT_TRUE(window.open());

    const Json& opening = OpeningDump();
    POINT divider = FirstDivider(opening);
    window.click(CentreOf(opening, kNewItem));
    window.type("Grün ś日😀 7");
    window.key("shift+Tab");
    window.xdotool({ "mousemove", "--window", std::to_string(window.xid()),
        std::to_string(divider.x), std::to_string(divider.y), "mousedown", "1", "mousemove",
        "--window", std::to_string(window.xid()), std::to_string(divider.x + 20),
        std::to_string(divider.y + 3), "mousemove", "--window", std::to_string(window.xid()),
        std::to_string(divider.x + 45), std::to_string(divider.y + 5), "mouseup", "1" });
    size_t mark = window.log_mark();
    window.click(CentreOf(opening, kInsert));
    ASSERT_TRUE(window.wait_for_log(" WM_LBUTTONUP ", mark));
    gdi::Bitmap last = SettledPixels(window);
    ASSERT_FALSE(SamePixels(last, HeadlessPicture(""))) << "the session changed nothing";

    // SIGTERM ends the program as its window's end would; the recording is complete.
    window.program().signal(SIGTERM);
    ASSERT_EQ(window.wait_for_exit(), 0);
    std::string script = test::read_file(recording);
    for (const char* line : { "click ", "down ", "up ", "key shift+Tab\n", "type ü\n", "type ś\n",
             "type 日\n", "type 😀\n" })
        EXPECT_NE(script.find(line), std::string::npos) << line << " missing in:\n" << script;

    Result result = replay.run(script + ShotTo("replayed.png"));
    ASSERT_TRUE(EndedCleanly(result)) << script;
    EXPECT_TRUE(SamePixels(replay.png("replayed.png"), last)) << script;
}

}
}
