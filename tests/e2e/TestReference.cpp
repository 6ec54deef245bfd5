// The end-to-end flows against their reference screenshots, pixel for pixel: any change
// to what the user sees at the end of a flow fails here until scripts/rebaseline renews
// the reference on purpose.
#include "Flows.h"
#include "Reference.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

TEST(Reference, EveryFlowEndsOnItsReferenceScreenshot)
{
    std::vector<std::string> scripts;
    for (const ReferenceFlow& flow : ReferenceFlows())
        scripts.push_back(flow.script + ShotTo("end.png"));
    std::vector<Result> results;
    auto sessions = RunAll(scripts, results);
    for (size_t i = 0; i < scripts.size(); ++i) {
        const ReferenceFlow& flow = ReferenceFlows()[i];
        SCOPED_TRACE(flow.name);
        EXPECT_TRUE(EndedCleanly(results[i]));
        EXPECT_TRUE(MatchesReference(sessions[i]->png("end.png"), flow.name));
    }
}

// The comparison itself: one pixel changed is a mismatch, found where it is, and the
// difference picture marks that pixel alone.
TEST(Reference, OnePixelChangedIsAMismatchMarkedInTheDifference)
{
    gdi::Bitmap reference(6, 4, 0xC0C0C0);
    gdi::Bitmap actual = reference;
    actual.set_pixel(4, 2, 0xC0C0C1);
    gdi::Bitmap diff = DifferencePicture(reference, actual);
    EXPECT_EQ(diff.pixel(4, 2), 0x0000FFu);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (x != 4 || y != 2)
                EXPECT_NE(diff.pixel(x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(DifferencePicture(reference, reference).pixel(4, 2), diff.pixel(0, 0));
}

}
