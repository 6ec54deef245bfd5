// The fields share the browser's clipboard where the browser lets the page use it; where
// it does not, the page says so in a line and copying and pasting stay inside.
#include "PageTest.h"
#include "Reference.h"

#include <fstream>

namespace web {
namespace {

using namespace e2e;

const std::string kSelectAll = "key ctrl+a\n";

TEST_F(PageTest, CopiedTextReachesTheBrowsersClipboard)
{
    page().open();
    page().input(
        ClickOn(kNewItem) + kSelectAll + "type Gr\xC3\xBCn 7\n" + kSelectAll + "key ctrl+c\n");
    EXPECT_EQ(page().evaluate("navigator.clipboard.readText()"), "Gr\xC3\xBCn 7");
    EXPECT_TRUE(page().state()["notices"].empty());
}

// What the browser's clipboard holds comes in with Ctrl+V, as typing it would, whatever its
// characters. The page has no font for the snowman and shows the box, as the desktop does
// without fonts.
TEST_F(PageTest, TheBrowsersClipboardPastesIntoAField)
{
    Session session;
    std::string fill = ClickOn(kCellText) + kSelectAll;
    session.run(fill + "type Zelle 9\nkey Tab\n" + ShotTo("typed.png"));
    page().open();
    page().evaluate("navigator.clipboard.writeText('Zelle 9')");
    page().input(fill + "key ctrl+v\nkey Tab\n");
    EXPECT_TRUE(
        SamePicture(session.png("typed.png"), page().canvas(), "page_pasted", "typing the same"));
    page().evaluate("navigator.clipboard.writeText('Zelle\\u2603 9')");
    page().input(fill + "key ctrl+v\nkey Tab\n");
    Session boxed;
    std::ofstream(boxed.path("typed.script"))
        << fill + "type Zelle☃ 9\nkey Tab\n" + ShotTo("typed.png");
    boxed.run_in_shell(
        "FONTCONFIG_FILE=" + FontConfig(boxed, "") + " \"$PRISMROW\" --script typed.script");
    EXPECT_TRUE(SamePicture(boxed.png("typed.png"), page().canvas(), "page_pasted_snowman",
        "typing the same without fonts"));
}

TEST_F(PageTest, WithoutTheClipboardPermissionThePageSaysSoAndCopiesInside)
{
    Session session;
    std::string copy
        = ClickOn(kNewItem) + kSelectAll + "type Kopie\n" + kSelectAll + "key ctrl+c\n";
    std::string paste = ClickOn(kCellText) + kSelectAll + "key ctrl+v\nkey Tab\n";
    session.run(copy + paste + ShotTo("pasted.png"));
    page().open({ .clipboard = false });
    page().input(copy);
    // The browser answers the page's request to copy later.
    page().evaluate(
        "new Promise((done) => { const wait = () => "
        "document.querySelector('#notices li') ? done() : setTimeout(wait, 10); wait(); })");
    Json state = page().state();
    ASSERT_EQ(state["notices"].size(), 1u);
    EXPECT_EQ(state["notices"][0],
        "The browser does not let this page use its clipboard: text copied in Prismrow stays in "
        "Prismrow, and only what you paste with the keyboard comes in.");
    page().input(paste);
    EXPECT_TRUE(SamePicture(
        session.png("pasted.png"), page().canvas(), "page_inside_clipboard", "the headless run"));
}

}
}
