// The script language in the page: a script in the page's address or a file given to it
// runs as `prismrow --script` runs it, on the virtual clock, writing its files in the page;
// a bad one is refused with the desktop's message before anything runs.
#include "PageTest.h"
#include "Reference.h"

#include <fstream>

namespace web {
namespace {

using namespace e2e;

// The script as the page's address carries it: every byte but letters and digits escaped.
std::string AddressOf(const std::string& script)
{
    std::string query = "?script=";
    for (unsigned char c : script) {
        if (std::isalnum(c)) {
            query += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            query += escape;
        }
    }
    return query;
}

// The open page until the program has ended.
Json Ended(BrowserPage& page)
{
    page.evaluate("new Promise((done) => { const wait = () => prismrow.status !== null ? "
                  "done() : setTimeout(wait, 10); wait(); })");
    return page.state();
}

TEST_F(PageTest, EveryReferenceFlowRunInThePageEndsOnItsReferenceScreenshot)
{
    for (const ReferenceFlow& flow : ReferenceFlows()) {
        SCOPED_TRACE(flow.name);
        page().open({ AddressOf(flow.script + ShotTo("end.png")) });
        Json state = Ended(page());
        EXPECT_EQ(state["status"], 0);
        EXPECT_TRUE(state["errors"].empty()) << state["errors"];
        EXPECT_TRUE(MatchesReference(page().file("end.png"), flow.name));
    }
}

// The same error text as the desktop's for the same script named "address", shown in the
// page, and nothing shown of the program.
TEST_F(PageTest, ABadScriptInTheAddressIsRefusedWithTheDesktopsMessage)
{
    for (std::string bad : { "click 10 20\nclik 3 4\n", "wait -5\n", "click 10\n", "type \xFF\n",
             "type \xE2\x98\n", "dump\n" }) {
        SCOPED_TRACE(bad);
        Session session;
        std::ofstream(session.path("address"), std::ios::binary) << bad;
        Result native = session.run_in_shell("\"$PRISMROW\" --script address");
        ASSERT_EQ(native.status, 2);
        page().open({ AddressOf(bad) });
        Json state = Ended(page());
        EXPECT_EQ(state["status"], 2);
        EXPECT_EQ(state["frames"], 0) << "nothing ran";
        ASSERT_EQ(state["errors"].size(), 1u);
        EXPECT_EQ(state["errors"][0].get<std::string>() + "\n", native.err);
        EXPECT_EQ(state["ended"], "Prismrow has ended with status 2.");
    }
}

// A script file the person gives the page runs there, its screenshots offered as files;
// starting again is without it.
TEST_F(PageTest, AScriptFromAFileRunsAndWhatItWritesStaysInThePage)
{
    Session session;
    std::string flow = Press(kInsert) + "wait 300\n" + ShotTo("inserted.png") + DumpTo("rows.json");
    session.run(flow);
    std::ofstream(session.path("flow.script"), std::ios::binary) << flow;
    page().open();
    Json state = page().upload(session.path("flow.script"));
    state = Ended(page());
    EXPECT_EQ(state["status"], 0);
    EXPECT_EQ(state["files"], Json::array({ "inserted.png", "rows.json" }));
    EXPECT_TRUE(SamePicture(session.png("inserted.png"), page().file("inserted.png"),
        "page_file_script", "the headless run"));
    page().click("#again");
    EXPECT_EQ(page().state()["running"], true);
}

}
}
