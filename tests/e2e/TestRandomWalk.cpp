// A long seeded walk of clicks, keys and typing over every control of the main dialog,
// the way an impatient user would go: buttons, fields, boxes, the list and its header,
// message boxes on the way. Only what ends the dialog is left out (Enter, Esc, the close
// box). The program must keep running with every row holding its record, and end
// cleanly on Esc afterwards; under the sanitizers any fault on the way fails the run.
#include "Flows.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace e2e {
namespace {

constexpr int kSteps = 3000;
constexpr int kDumpEvery = 500;

const char* const kKeys[] = {
    "Tab",
    "shift+Tab",
    "space",
    "Up",
    "Down",
    "Home",
    "End",
    "Prior",
    "Next",
    "Left",
    "Right",
    "Delete",
    "BackSpace",
    "F4",
    "alt+Down",
    "ctrl+a",
    "ctrl+c",
    "ctrl+v",
    "shift+End",
    "shift+Home",
    "a",
    "r",
    "7",
    "0",
};
const char* const kTexts[]
    = { "0", "1", "2", "9", "10", "42", "4294967295", "-1", "abc", "x", "Zeile", "&Neu", " 3" };

void CollectRects(const Json& window, std::vector<RECT>& rects)
{
    for (const auto& child : window["children"]) {
        if (child["visible"] == true)
            rects.push_back(RectOf(child["rect"]));
        CollectRects(child, rects);
    }
}

class Walk {
public:
    explicit Walk(uint32_t seed)
        : m_random(seed)
    {
        CollectRects(MainDialog(OpeningDump()), m_targets);
        const Json& list = Ctl(OpeningDump(), kList);
        m_header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
        int edge = m_header.left;
        for (const auto& column : list["columns"])
            m_dividers.push_back(edge += column["width"].get<int>());
        m_message_ok = MessageOkButton();
    }

    std::string script()
    {
        std::string text;
        for (int step = 1; step <= kSteps; ++step) {
            text += next();
            if (step % kDumpEvery == 0)
                text += DumpTo("step" + std::to_string(step) + ".json");
        }
        return text;
    }

private:
    // Where the OK button of the exchange's message box comes up, so that the walk
    // closes such boxes now and then and goes on.
    static RECT MessageOkButton()
    {
        static const RECT ok = [] {
            Session session;
            session.run(Fill(kDeleteRow, "x") + Press(kDelete) + DumpTo("message.json"));
            Json dump = session.json("message.json");
            const Json* message = ExchangeMessage(dump);
            return message ? RectOf(FindId(*message, 1)->at("rect")) : RECT {};
        }();
        return ok;
    }

    int below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }
    POINT inside(const RECT& r)
    {
        return { r.left + below(std::max<LONG>(1, r.right - r.left)),
            r.top + below(std::max<LONG>(1, r.bottom - r.top)) };
    }
    static std::string at(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    std::string next()
    {
        const RECT& target = m_targets[below(static_cast<int>(m_targets.size()))];
        int choice = below(100);
        if (choice < 8)
            return "click " + at(inside(m_message_ok)) + "\n";
        if (choice < 40)
            return "click " + at(inside(target)) + "\n";
        if (choice < 44)
            return "dblclick " + at(inside(target)) + "\n";
        if (choice < 46)
            return "click " + at(inside(target)) + " right\n";
        if (choice < 48)
            return "click " + at(inside(target)) + (below(2) ? " ctrl\n" : " shift\n");
        if (choice < 51) {
            // From a column divider (as the list opened) to anywhere over the header.
            POINT from { m_dividers[below(static_cast<int>(m_dividers.size()))] + below(3) - 1,
                (m_header.top + m_header.bottom) / 2 };
            return "drag " + at(from) + " " + at(inside(m_header)) + "\n";
        }
        if (choice < 54)
            return "wheel " + at(inside(target)) + " " + std::to_string(below(5) - 2) + "\n";
        if (choice < 88)
            return std::string("key ") + kKeys[below(std::size(kKeys))] + "\n";
        return std::string("type ") + kTexts[below(std::size(kTexts))] + "\n";
    }

    std::mt19937 m_random;
    std::vector<RECT> m_targets;
    RECT m_header {};
    std::vector<int> m_dividers;
    RECT m_message_ok {};
};

// The dialog is still there and every row holds its record and three texts.
testing::AssertionResult Consistent(const Json& dump)
{
    const Json& list = Ctl(dump, kList);
    if (list["columns"].size() != 3)
        return testing::AssertionFailure() << list["columns"].size() << " columns";
    for (const auto& column : list["columns"])
        if (column["width"].get<int>() < 0)
            return testing::AssertionFailure() << "a column of width " << column["width"];
    for (size_t row = 0; row < list["rows"].size(); ++row) {
        const Json& r = list["rows"][row];
        if (r["data"] != true || r["texts"].size() != 3)
            return testing::AssertionFailure()
                << "row " << row << " lost its record or texts: " << r.dump();
    }
    return testing::AssertionSuccess();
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
        std::string walk = Walk(seed).script();
        EXPECT_EQ(walk, Walk(seed).script()) << "the walk is not reproducible";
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
