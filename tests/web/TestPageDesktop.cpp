// What the page's desktop does to the program, as a desktop does: a press on the desktop
// around the dialog takes the focus away and one on the dialog brings it back.
#include "PageTest.h"
#include "Reference.h"

namespace web {
namespace {

using namespace e2e;

TEST_F(PageTest, APressBesideTheDialogTakesTheFocusAndOneOnItBringsItBack)
{
    Session session;
    std::string back = ClickOn(kCellText);
    session.run(
        "desktop focus-out\n" + ShotTo("away.png") + back + "key Tab\n" + ShotTo("back.png"));
    page().open();
    page().input("click -20 -20\n");
    EXPECT_TRUE(SamePicture(session.png("away.png"), page().canvas(), "page_focus_away",
        "the headless run's focus-out"));
    page().input(back + "key Tab\n");
    EXPECT_TRUE(SamePicture(
        session.png("back.png"), page().canvas(), "page_focus_back", "the headless run"));
}

}
}
