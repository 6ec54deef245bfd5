/*
 * Shares one browser among the suite's tests and compares its canvas with a headless run. Where
 * the browser cannot start, s_page stays null and SetUp skips each test before its body can call
 * page().
 */
#include "PageTest.h"

#include "Reference.h"

#include <iostream>

namespace web {

using namespace e2e;

std::unique_ptr<BrowserPage> PageTest::s_page;
std::string PageTest::s_why_not;

void PageTest::SetUpTestSuite()
{
    s_page = BrowserPage::Start(&s_why_not);
    if (!s_page)
        std::cout << "skipped: " << s_why_not << std::endl;
}

void PageTest::SetUp()
{
    if (!s_page)
        GTEST_SKIP() << s_why_not;
}

testing::AssertionResult PageTest::EndsAsHeadless(const std::string& lines, const std::string& name)
{
    Session session;
    // Only the headless run gets the screenshot line; the page's pixels are read from its canvas.
    Result result = session.run(lines + ShotTo("end.png"));
    if (result.status != 0)
        return testing::AssertionFailure() << "the headless run failed: " << result.err;
    page().open();
    page().input(lines);
    return SamePicture(session.png("end.png"), page().canvas(), name, "the headless run");
}

std::string ClickAt(const Json& window)
{
    RECT r = RectOf(window.at("rect"));
    // A rectangle { 10, 20, 110, 50 } gives "click 60 35".
    return "click " + std::to_string((r.left + r.right) / 2) + " "
        + std::to_string((r.top + r.bottom) / 2) + "\n";
}

std::string ClickOn(int id) { return ClickAt(Ctl(OpeningDump(), id)); }

}
