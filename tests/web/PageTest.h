// What the browser tests share: one browser for the test program, skipped with the reason
// where it cannot start, and the comparison of the page with a headless run of the same
// input.
#pragma once

#include "BrowserPage.h"
#include "Flows.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace web {

class PageTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { s_page.reset(); }
    void SetUp() override;
    BrowserPage& page() { return *s_page; }

    // The page opened afresh, given `lines` as real input, ends on the pixels a headless
    // run of the same lines ends on. `name` names the pictures left on a mismatch.
    testing::AssertionResult EndsAsHeadless(const std::string& lines, const std::string& name);

private:
    static std::unique_ptr<BrowserPage> s_page;
    static std::string s_why_not;
};

// A click at the centre of a control of the main dialog as it opens.
std::string ClickOn(int id);
// A click at the centre of a window's rectangle in a dump.
std::string ClickAt(const e2e::Json& window);

}
