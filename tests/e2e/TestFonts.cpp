// The dialog face is compiled in: whichever fonts the system has, or none at all, the
// dialog, its system menu, the About box and a message box look the same, and starting
// the program does not read the font configuration.
#include "Flows.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace e2e {
namespace {

// Shots of what shows text: the dialog, its open system menu, the About box, a message box.
std::string ShotsOfEveryText()
{
    return ShotTo("dialog.png") + "key alt+space\n" + ShotTo("menu.png") + "key Escape\n"
        + "syscommand 16\n" + ShotTo("about.png") + "key Return\n" + Fill(kDeleteRow, "x")
        + Press(kDelete) + ShotTo("message.png");
}

const char* const kShots[] = { "dialog.png", "menu.png", "about.png", "message.png" };

TEST(Fonts, EveryTextLooksTheSameWhicheverFontsAreInstalled)
{
    Session system;
    ASSERT_TRUE(EndedCleanly(system.run(ShotsOfEveryText())));
    for (const char* folder :
        { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation", "" }) {
        SCOPED_TRACE(*folder ? folder : "no fonts");
        Session session;
        std::ofstream(session.path("shots.script")) << ShotsOfEveryText();
        Result result = session.run_in_shell("FONTCONFIG_FILE=" + FontConfig(session, folder)
            + " \"$PRISMROW\" --script shots.script");
        EXPECT_EQ(result.status, 0) << result.err;
        for (const char* shot : kShots)
            EXPECT_TRUE(session.png(shot) == system.png(shot)) << shot;
    }
}

// fontconfig complains on standard error about a configuration file it cannot read; the
// program never asks it.
TEST(Fonts, StartingReadsNoFontConfiguration)
{
    Session session;
    Result result = session.run_in_shell(
        "FONTCONFIG_FILE=/nonexistent/fonts.conf \"$PRISMROW\" --headless --screenshot shot.png");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    Session system;
    ASSERT_TRUE(EndedCleanly(system.run_options({ "--headless", "--screenshot", "shot.png" })));
    EXPECT_TRUE(session.png("shot.png") == system.png("shot.png"));
}

}
}
