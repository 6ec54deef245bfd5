// Real input through the browser: the page's pointer, keys and typed text reach the
// program as a person's do, and end on the pixels that the same input gives headless.
#include "PageTest.h"
#include "Reference.h"

namespace web {
namespace {

using namespace e2e;

const std::string kSelectAll = "key ctrl+a\n";

TEST_F(PageTest, AClickOnInsertAddsARow)
{
    EXPECT_TRUE(EndsAsHeadless(ClickOn(kInsert), "page_click_insert"));
}

// "ü" is typed through the page's text field, not as a key; Tab then walks on to
// "insert" and space presses it.
TEST_F(PageTest, TypedTextAndTabReachTheFields)
{
    std::string lines = ClickOn(kNewItem) + kSelectAll + "type Gr\xC3\xBCn 7\n"
        + "key Tab\nkey Tab\nkey shift+Tab\nkey Tab\nkey Tab\nkey space\n";
    EXPECT_TRUE(EndsAsHeadless(lines, "page_typed_text"));
}

TEST_F(PageTest, AltSpaceOpensTheSystemMenu)
{
    EXPECT_TRUE(EndsAsHeadless("key alt+space\n", "page_alt_space"));
}

TEST_F(PageTest, TheSystemMenuBoxOpensTheMenuWhoseMnemonicOpensTheAboutBox)
{
    EXPECT_TRUE(EndsAsHeadless(ClickSystemMenuBox(), "page_system_menu"));
    EXPECT_TRUE(EndsAsHeadless(ClickSystemMenuBox() + "key o\n", "page_about_open"));
    EXPECT_TRUE(EndsAsHeadless(ClickSystemMenuBox() + "key o\nkey Return\n", "page_about_closed"));
}

TEST_F(PageTest, ABadFieldShowsTheExchangeErrorsMessageBox)
{
    std::string lines = ClickOn(kDeleteRow) + kSelectAll + "type x\n" + ClickOn(kDelete);
    EXPECT_TRUE(EndsAsHeadless(lines, "page_exchange_error"));
}

// The drop-down list and the scroll bar's thumb run loops of their own while the page
// goes on between the events.
TEST_F(PageTest, TheColourDropDownAndTheListsScrollBarTakeThePagesInput)
{
    EXPECT_TRUE(EndsAsHeadless(
        ClickOn(kBackground) + "key Down\nkey Down\nkey Return\n", "page_drop_down"));
    const Json& list = Ctl(OpeningDump(), kList);
    RECT outer = RectOf(list.at("rect")), client = RectOf(list.at("client"));
    int bar = outer.right - 1 - client.right, x = client.right + bar / 2;
    int thumb = client.top + bar + 2;
    EXPECT_TRUE(EndsAsHeadless("drag " + std::to_string(x) + " " + std::to_string(thumb) + " "
            + std::to_string(x) + " " + std::to_string(client.bottom - bar) + "\n",
        "page_thumb_drag"));
}

// The About box moves inside the main dialog, as the window system moves it.
TEST_F(PageTest, TheAboutBoxMovesByItsCaption)
{
    std::string open = "key alt+space\nkey Up\nkey Return\n";
    Session session;
    session.run(open + DumpTo("about.json"));
    Json dump = session.json("about.json");
    ASSERT_EQ(Popups(dump).size(), 1u);
    POINT from = CaptionOf(*Popups(dump).front()).middle;
    std::string drag = "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " "
        + std::to_string(from.x - 30) + " " + std::to_string(from.y + 25) + "\n";
    EXPECT_TRUE(EndsAsHeadless(open + drag, "page_about_moved"));
}

// The main dialog moves in the page, as the desktop moves a window: the program sees no
// press, its pixels stay as they were.
TEST_F(PageTest, TheMainDialogsCaptionMovesItInThePage)
{
    Session session;
    session.run(ShotTo("opening.png"));
    Json before = page().open();
    POINT from = CaptionOf(MainDialog(OpeningDump())).middle;
    Json after = page().input("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " "
        + std::to_string(from.x + 40) + " " + std::to_string(from.y + 30) + "\n");
    EXPECT_DOUBLE_EQ(
        after["canvas"]["left"].get<double>(), before["canvas"]["left"].get<double>() + 40);
    EXPECT_DOUBLE_EQ(
        after["canvas"]["top"].get<double>(), before["canvas"]["top"].get<double>() + 30);
    EXPECT_TRUE(SamePicture(
        session.png("opening.png"), page().canvas(), "page_main_moved", "the opening screen"));
    // Input still lands where the dialog now is.
    Json clicked = page().input(ClickOn(kInsert));
    session.run(ClickOn(kInsert) + ShotTo("inserted.png"));
    EXPECT_TRUE(SamePicture(
        session.png("inserted.png"), page().canvas(), "page_moved_insert", "the headless run"));
}

}
}
