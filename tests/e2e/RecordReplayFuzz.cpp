// record_replay SEED SECONDS [COMMANDS] [RUNS]: random sessions of COMMANDS commands
// (default 300) from SEED on, as many as SECONDS allow, RUNS at a time (default: one per
// core), each run with --record and its recording replayed (prismrow of the build,
// sanitizers included). A session whose replay differs is shrunk to its shortest failing
// prefix, which is written to record-replay-SEED.script beside the recording it gave.
// scripts/fuzz runs it; CI runs the few hundred sessions of TestRecordReplay.
#include "RandomSession.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <mutex>
#include <thread>

int main(int argc, char** argv)
{
    using namespace e2e;
    if (argc < 3) {
        std::cerr << "usage: record_replay SEED SECONDS [COMMANDS] [RUNS]\n";
        return 2;
    }
    auto first = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    int commands = argc > 3 ? std::atoi(argv[3]) : 300;
    unsigned runs = argc > 4 ? std::atoi(argv[4]) : std::thread::hardware_concurrency();
    std::atomic<uint32_t> next { first };
    std::atomic<int> sessions { 0 }, failures { 0 };
    std::mutex output;
    auto work = [&] {
        while (std::chrono::steady_clock::now() < until) {
            uint32_t seed = next++;
            auto session = RandomSession(seed, commands);
            ++sessions;
            if (RecordAndReplay(Joined(session)).difference.empty())
                continue;
            ++failures;
            auto prefix = ShortestFailingPrefix(session);
            ReplayCheck check = RecordAndReplay(Joined(prefix));
            std::string name = "record-replay-" + std::to_string(seed) + ".script";
            std::ofstream(name, std::ios::binary) << Joined(prefix);
            std::ofstream(name + ".recording", std::ios::binary) << check.recording;
            std::lock_guard lock(output);
            std::cout << "seed " << seed << ", the first " << prefix.size()
                      << " commands: " << check.difference << " (" << name << ")\n";
        }
    };
    std::vector<std::future<void>> workers;
    for (unsigned i = 0; i < std::max(1u, runs); ++i)
        workers.push_back(std::async(std::launch::async, work));
    for (auto& worker : workers)
        worker.get();
    std::cout << "record_replay: " << sessions << " sessions of " << commands
              << " commands from seed " << first << ", " << failures
              << " did not replay to the same\n";
    return failures ? 1 : 0;
}
