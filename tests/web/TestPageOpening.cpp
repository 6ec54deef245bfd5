// The page as it opens in a real browser: the desktop's first frame pixel for pixel, the
// desktop's colour around it at a whole-number scale, and a line of its own where the
// browser cannot run it.
#include "PageTest.h"
#include "Reference.h"

#include <cmath>
#include <filesystem>

namespace web {
namespace {

using namespace e2e;

TEST_F(PageTest, TheFirstFrameIsTheDesktopsOpeningScreen)
{
    Session session;
    ASSERT_EQ(session.run(ShotTo("opening.png")).status, 0);
    Json state = page().open();
    EXPECT_GE(state["frames"].get<int>(), 1);
    gdi::Bitmap canvas = page().canvas();
    EXPECT_TRUE(
        SamePicture(session.png("opening.png"), canvas, "page_opening", "the headless run"));
    EXPECT_TRUE(MatchesReference(canvas, "opening"));
    EXPECT_EQ(state["title"], "Prismrow");
    EXPECT_EQ(state["background"], "rgb(0, 128, 128)") << "the classic desktop colour";
    EXPECT_EQ(state["canvas"]["rendering"], "pixelated");
    EXPECT_TRUE(state["notices"].empty()) << state["notices"];
    // The page as a person sees it, for docs/web-screenshot.png.
    page().open({ .width = 560, .height = 500 });
    std::filesystem::create_directories(PRISMROW_E2E_OUT);
    page().screenshot(std::string(PRISMROW_E2E_OUT) + "/page.png");
}

// Every screen pixel is N x N device pixels: N the device pixel ratio rounded, less
// where the dialog would not fit the page, never below one; the dialog starts on a
// whole device pixel.
TEST_F(PageTest, TheScaleIsAWholeNumberOfDevicePixelsThatFitsThePage)
{
    struct Case {
        int width, height;
        double ratio;
        int scale;
    } cases[] = {
        { 800, 600, 1, 1 },
        { 800, 600, 2, 2 },
        { 800, 600, 3, 3 },
        { 800, 600, 1.5, 2 },
        { 1000, 500, 1.25, 1 },
        { 400, 400, 2, 1 },
        { 300, 200, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at "
            + std::to_string(c.ratio));
        Json state = page().open({ .width = c.width, .height = c.height, .ratio = c.ratio });
        const Json& canvas = state["canvas"];
        // The browser keeps lengths in 64ths of a CSS pixel, and snaps to device pixels.
        double unit = c.ratio / 64;
        EXPECT_NEAR(canvas["width"].get<double>() * c.ratio,
            canvas["pixels"][0].get<int>() * c.scale, unit);
        EXPECT_NEAR(canvas["height"].get<double>() * c.ratio,
            canvas["pixels"][1].get<int>() * c.scale, unit);
        double left = canvas["left"].get<double>() * c.ratio;
        double top = canvas["top"].get<double>() * c.ratio;
        EXPECT_NEAR(left, std::round(left), unit) << "on a whole device pixel";
        EXPECT_NEAR(top, std::round(top), unit) << "on a whole device pixel";
    }
}

TEST_F(PageTest, WithoutWebAssemblyThePageSaysSo)
{
    Json state = page().open({ .without = "WebAssembly" });
    EXPECT_EQ(state["frames"], 0);
    ASSERT_EQ(state["notices"].size(), 1u);
    EXPECT_EQ(state["notices"][0], "This browser cannot run WebAssembly, which Prismrow needs.");
}

}
}
