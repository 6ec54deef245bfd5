// A seeded random walk of valid script commands, the way an impatient user would go:
// clicks, keys and typing over every control of the main dialog, drags over the header,
// the wheel, and closing the exchange's message boxes now and then. Only what ends the
// main dialog is left out (Enter, Esc, the close box and command). The whole walk
// also opens and closes the About box, minimises and restores whatever is active,
// changes system colours and lets time pass. CI runs short walks; scripts/fuzz runs a long one.
#pragma once

#include "Flows.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace e2e {

class RandomWalk {
public:
    enum class Reach { MainDialog, Everything };
    RandomWalk(uint32_t seed, Reach);

    // The next command, with its newline.
    std::string next();

private:
    int below(int n);
    POINT inside(const RECT& r);
    std::string at(POINT p) const;
    std::string main_dialog_command();
    std::string system_command();

    std::mt19937 m_random;
    Reach m_reach;
    std::vector<RECT> m_targets;
    RECT m_header {};
    std::vector<int> m_dividers;
    RECT m_message_ok {};
    RECT m_about_ok {};
};

// What must hold in every dump of a walk: the main dialog with its three columns and
// every row with its record and three texts, at most one focused row, the active,
// focus and capture windows among the live ones, selections and indexes in range.
testing::AssertionResult Consistent(const Json& dump);

}
