// When the program ends in the page, the page says so and starts it again on request.
#include "PageTest.h"
#include "Reference.h"

namespace web {
namespace {

using namespace e2e;

std::string ClickCloseBox()
{
    const Json& main = MainDialog(OpeningDump());
    RECT outer = RectOf(main["rect"]), client = RectOf(main["client"]);
    int frame = client.left - outer.left, caption = client.top - outer.top - frame;
    return "click " + std::to_string(client.right - caption / 2) + " "
        + std::to_string(outer.top + frame + caption / 2) + "\n";
}

TEST_F(PageTest, TheEndIsSaidAndTheProgramStartsAgain)
{
    Session session;
    session.run(ShotTo("opening.png"));
    for (const std::string& ending : { std::string("key Escape\n"), ClickCloseBox() }) {
        SCOPED_TRACE(ending);
        page().open();
        Json ended = page().input(ending);
        EXPECT_EQ(ended["running"], false);
        EXPECT_EQ(ended["status"], 0);
        EXPECT_EQ(ended["ended"], "Prismrow has ended.");
        Json again = page().click("#again");
        EXPECT_EQ(again["ended"], nullptr);
        page().evaluate("new Promise((done) => { const wait = () => prismrow.running && "
                        "prismrow.frames > 0 ? done() : setTimeout(wait, 10); wait(); })");
        EXPECT_TRUE(
            SamePicture(session.png("opening.png"), page().canvas(), "page_again", "the opening"));
        // The new run takes input as the first did.
        page().input(ClickOn(kInsert));
        EXPECT_EQ(page().state()["running"], true);
    }
}

}
}
