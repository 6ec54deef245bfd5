// long_walk SEED STEPS [DUMP_EVERY]: one long seeded random walk over everything a script
// reaches, run by prismrow (the build's, sanitizers included), its dump checked for
// consistency every DUMP_EVERY steps; when the script runs out every dialog must end
// cleanly. scripts/fuzz runs it; CI runs the short walks of TestRandomWalk.
#include "RandomWalk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace e2e;
    if (argc < 3) {
        std::cerr << "usage: long_walk SEED STEPS [DUMP_EVERY]\n";
        return 2;
    }
    auto seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    int steps = std::atoi(argv[2]);
    int every = argc > 3 ? std::atoi(argv[3]) : 250;
    RandomWalk walk(seed, RandomWalk::Reach::Everything);
    std::string script;
    for (int step = 1; step <= steps; ++step) {
        script += walk.next();
        if (step % every == 0)
            script += DumpTo("step" + std::to_string(step) + ".json");
    }
    Session session;
    auto started = std::chrono::steady_clock::now();
    Result result = session.run(script);
    double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int checked = 0, failures = 0, with_box = 0, minimised = 0;
    for (int step = every; step <= steps; step += every) {
        std::string name = "step" + std::to_string(step) + ".json";
        if (!std::filesystem::exists(session.path(name))) {
            std::cout << "seed " << seed << ": the program ended before step " << step << "\n";
            ++failures;
            break;
        }
        ++checked;
        Json dump = session.json(name);
        with_box += !Popups(dump).empty();
        for (const auto& window : dump["windows"])
            minimised += window["iconic"] == true;
        if (auto consistent = Consistent(dump); !consistent) {
            std::cout << "seed " << seed << ", step " << step << ": " << consistent.message()
                      << "\n";
            ++failures;
        }
    }
    if (auto ended = EndedCleanly(result); !ended) {
        std::cout << "seed " << seed << ": " << ended.message() << "\n";
        ++failures;
    }
    std::cout << "seed " << seed << ": " << steps << " steps in " << seconds << " s, " << checked
              << " dumps checked (" << with_box << " with a box open, " << minimised
              << " with a minimised window), " << failures << " failures\n";
    return failures ? 1 : 0;
}
