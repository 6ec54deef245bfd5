// Seeded random sessions for the recording's property: whatever a script puts into the
// window system, its recording replays to the same windows and pixels. A session is a
// random walk over everything a script reaches (RandomWalk) with what makes a
// recording's life hard mixed in: drags by hand in many steps (over the header's
// dividers, widening columns until the list scrolls sideways, and by the caption),
// pointer moves, presses held over time, menu mode and the system menu by keys and by
// its box, typing at one instant in several lines, the wheel in whole notches and
// fractions, the desktop's focus and close request, minimising and restoring, clicks
// where the minimised dialog sits, and time passing in small and large steps.
#pragma once

#include "RandomWalk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// One command per line, each with its newline.
std::vector<std::string> RandomSession(uint32_t seed, int commands);

// What a replay must give again: the dump with the windows' handles replaced by their
// places in the tree (a handle's value is the window system's own business).
Json WithoutHandles(const Json& dump);

// A session's script run with --record, then the recording replayed; a description of
// what differed (the dump at the end, the screenshot at the end, the last frame, the exit
// status), empty when the replay gave the same.
struct ReplayCheck {
    std::string difference;
    std::string recording;
    bool ran_to_the_end = false; // the original's program lasted its whole script
};
ReplayCheck RecordAndReplay(const std::string& script);

// The shortest prefix of the session whose recording does not replay to the same
// (the whole session when none shorter fails).
std::vector<std::string> ShortestFailingPrefix(const std::vector<std::string>& session);

std::string Joined(const std::vector<std::string>& lines);

}
