// When the program ends in the page, the page says so and starts it again on request.
#include "PageTest.h"
#include "Reference.h"

namespace web {
namespace {

using namespace e2e;

TEST_F(PageTest, TheEndIsSaidAndTheProgramStartsAgain)
{
    Session session;
    session.run(ShotTo("opening.png"));
    for (const std::string& ending : { std::string("key Escape\n"),
             At("click", CaptionOf(MainDialog(OpeningDump())).close_box) }) {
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
