// Seeded walks of thousands of clicks, keys and typing over every control of the main
// dialog. The program must keep running with its dumps consistent, and end cleanly on
// Esc afterwards; under the sanitizers any fault on the way fails the run.
#include "RandomWalk.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr int kSteps = 3000;
constexpr int kDumpEvery = 500;

std::string WalkScript(uint32_t seed)
{
    RandomWalk walk(seed, RandomWalk::Reach::MainDialog);
    std::string text;
    for (int step = 1; step <= kSteps; ++step) {
        text += walk.next();
        if (step % kDumpEvery == 0)
            text += DumpTo("step" + std::to_string(step) + ".json");
    }
    return text;
}

TEST(RandomWalk, ThousandsOfClicksAndKeysLeaveTheProgramRunningAndConsistent)
{
    const uint32_t seeds[] = { 1, 20240613, 777 };
    // Esc closes a message box or an opened box first, then the dialog.
    std::string escapes;
    for (int i = 0; i < 6; ++i)
        escapes += "key Escape\n";
    std::vector<std::string> scripts;
    for (uint32_t seed : seeds) {
        std::string walk = WalkScript(seed);
        EXPECT_EQ(walk, WalkScript(seed)) << "the walk is not reproducible";
        scripts.push_back(walk + DumpTo("end.json") + escapes + DumpTo("after.json"));
    }
    std::vector<Result> results;
    auto sessions = RunAll(scripts, results);
    for (size_t i = 0; i < std::size(seeds); ++i) {
        SCOPED_TRACE("seed " + std::to_string(seeds[i]));
        EXPECT_TRUE(EndedBeforeTheScript(results[i]));
        for (int step = kDumpEvery; step <= kSteps; step += kDumpEvery) {
            std::string name = "step" + std::to_string(step) + ".json";
            ASSERT_TRUE(std::filesystem::exists(sessions[i]->path(name)))
                << "the program ended before step " << step;
            EXPECT_TRUE(Consistent(sessions[i]->json(name))) << "at step " << step;
        }
        ASSERT_TRUE(std::filesystem::exists(sessions[i]->path("end.json")));
        EXPECT_TRUE(Consistent(sessions[i]->json("end.json")));
        EXPECT_FALSE(std::filesystem::exists(sessions[i]->path("after.json")))
            << "Esc did not end the dialog";
    }
}

}
}
