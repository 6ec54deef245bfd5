// The real window's clock: the focused field's caret blinks by the monotonic clock,
// each phase exactly as the headless run draws it after the same time.
#include "Flows.h"
#include "WindowSession.h"

#include <gtest/gtest.h>
#include <vector>

namespace e2e {
namespace {

TEST(RealWindowTime, TheFocusedFieldsCaretBlinksAsTheHeadlessClockDrawsIt)
{
    POINT field = Centre(RectOf(Ctl(OpeningDump(), kNewItem)["rect"]));
    gdi::Bitmap shown = HeadlessPicture(ClickAt(field));
    gdi::Bitmap hidden = HeadlessPicture(ClickAt(field) + "wait 530\n");
    RECT caret = ChangedArea(shown, hidden);
    ASSERT_EQ(caret.right - caret.left, 1) << "headless, the caret is the difference";

    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(field);
    for (int blink = 0; blink < 2; ++blink) {
        SCOPED_TRACE(blink);
        EXPECT_TRUE(window.shows(shown, 5));
        EXPECT_TRUE(window.shows(hidden, 5));
    }
    // Two looks at the window a phase apart differ in the caret's pixels and nowhere else.
    gdi::Bitmap before = window.pixels(), after;
    ASSERT_TRUE(WaitFor([&] { return (after = window.pixels()) != before; }, 5));
    RECT changed = ChangedArea(before, after);
    auto corners = [](const RECT& r) {
        return std::vector<LONG> { r.left, r.top, r.right, r.bottom };
    };
    EXPECT_EQ(corners(changed), corners(caret));
}

}
}
