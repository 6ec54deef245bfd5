// The recording's property: a random session of clicks, drags, keys, typing, the wheel,
// desktop events, minimising and restoring and waits, run headless with --record, and
// the recording replayed, end on the same windows (handles aside), the same screenshot
// and the same last frame. A session that does not is shrunk to its shortest failing
// prefix, which the failure shows with its recording.
#include "RandomSession.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace e2e {
namespace {

constexpr uint32_t kSessions = 300;
constexpr int kCommands = 120;

TEST(RecordReplay, EveryRandomSessionsRecordingReplaysToTheSameWindowsAndPixels)
{
    std::atomic<uint32_t> next { 0 };
    std::vector<std::vector<std::string>> sessions(kSessions);
    std::vector<std::string> failures(kSessions);
    std::atomic<uint32_t> whole { 0 };
    auto work = [&] {
        for (uint32_t seed; (seed = next++) < kSessions;) {
            sessions[seed] = RandomSession(seed, kCommands);
            ReplayCheck check = RecordAndReplay(Joined(sessions[seed]));
            failures[seed] = check.difference;
            whole += check.ran_to_the_end;
        }
    };
    std::vector<std::future<void>> workers;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        workers.push_back(std::async(std::launch::async, work));
    for (auto& worker : workers)
        worker.get();
    // Sessions that end early (the close request, OK in the About box's place) prove less.
    EXPECT_GE(whole, kSessions / 2) << "sessions that ran to their end";
    int failed = 0;
    for (uint32_t seed = 0; seed < kSessions; ++seed) {
        if (failures[seed].empty())
            continue;
        // Only the first few are shrunk: shrinking runs the session again and again.
        if (++failed > 3) {
            ADD_FAILURE() << "seed " << seed << ": " << failures[seed];
            continue;
        }
        auto prefix = ShortestFailingPrefix(sessions[seed]);
        ReplayCheck check = RecordAndReplay(Joined(prefix));
        ADD_FAILURE() << "seed " << seed << ", the first " << prefix.size()
                      << " commands: " << check.difference << "\nscript:\n"
                      << Joined(prefix) << "recording:\n"
                      << check.recording;
    }
}

}
}
