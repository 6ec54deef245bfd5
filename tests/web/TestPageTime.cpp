// Time in the page is the page's clock: the caret blinks on it, and between its blinks
// the page does nothing.
#include "PageTest.h"

#include <vector>

namespace web {
namespace {

using namespace e2e;

// The caret of the focused field, sampled on the page's own clock for two seconds: its
// pixels change back and forth, each state lasting about the blink time (530 ms); a busy
// machine may take a sample late, so the bounds are wide.
TEST_F(PageTest, TheCaretBlinksOnThePagesClock)
{
    page().open();
    page().input(ClickOn(kNewItem));
    RECT field = RectOf(Ctl(OpeningDump(), kNewItem).at("rect"));
    Json samples = page().evaluate(
        "(async () => {"
        "  const context = document.getElementById('screen').getContext('2d');"
        "  const out = [], start = performance.now();"
        "  while (performance.now() - start < 2000) {"
        "    const data = context.getImageData("
        + std::to_string(field.left) + ", " + std::to_string(field.top) + ", "
        + std::to_string(field.right - field.left) + ", " + std::to_string(field.bottom - field.top)
        + ").data;"
          "    let hash = 0;"
          "    for (let i = 0; i < data.length; ++i) hash = (hash * 31 + data[i]) | 0;"
          "    out.push([performance.now() - start, hash]);"
          "    await new Promise((done) => setTimeout(done, 10));"
          "  }"
          "  return out;"
          "})()");
    std::vector<double> changes;
    std::vector<int> states;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i][1] != samples[i - 1][1]) {
            changes.push_back(samples[i][0].get<double>());
            states.push_back(samples[i][1].get<int>());
        }
    ASSERT_GE(changes.size(), 3u) << "the caret did not blink: " << samples.size() << " samples";
    for (size_t i = 2; i < states.size(); ++i)
        EXPECT_EQ(states[i], states[i - 2]) << "two pictures, taking turns";
    for (size_t i = 1; i < changes.size(); ++i) {
        double lasted = changes[i] - changes[i - 1];
        EXPECT_GT(lasted, 300) << "change " << i;
        EXPECT_LT(lasted, 1500) << "change " << i;
    }
}

// With only the caret blinking the page sleeps between blinks: its renderer spends a
// small part of the time at all.
TEST_F(PageTest, BetweenBlinksThePageUsesNoProcessor)
{
    page().open();
    page().input(ClickOn(kNewItem));
    double seconds = page().cpu_seconds(5000);
    std::cout << "renderer CPU while the caret blinks: " << seconds * 1000 / 5 << " ms a second\n";
    EXPECT_LT(seconds, 0.25);
}

}
}
