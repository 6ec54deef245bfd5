// The main dialog's push buttons as a user sees them: the one with the focus, reached by a
// click or by Tab, wears the black default frame; the dialog has no default of its own, so
// with the focus on any other control none does.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr int kButtons[] = { kSet, kSetCell, kInsert, kDelete };
constexpr COLORREF kClassicFrame = 0x000000;

// The button's look in the dump and on the screen: its style says BS_DEFPUSHBUTTON and
// the middle of its top edge is the frame's black, not the bevel's white.
testing::AssertionResult LooksDefault(const Json& dump, const gdi::Bitmap& shot, int id, bool is)
{
    const Json& button = Ctl(dump, id);
    bool style = (button["style"].get<long long>() & 0xF) == 1;
    RECT rect = RectOf(button["rect"]);
    bool framed = shot.pixel((rect.left + rect.right) / 2, rect.top) == kClassicFrame;
    if (style == is && framed == is)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "button " << id << ": style default " << style
                                       << ", framed " << framed << ", expected " << is;
}

TEST(PushButtons, TheFocusedPushButtonWearsTheDefaultFrame)
{
    struct Step {
        const char* what;
        std::string input;
        int framed; // 0: none
    };
    const Step steps[] = {
        { "opening, the list focused", "", 0 },
        { "a click on color + text", Press(kSetCell), kSetCell },
        { "a click in an edit field", Press(kNewSub2), 0 },
        { "Tab to insert", "key Tab\n", kInsert },
        { "Tab to delete", "key Tab\n", kDelete },
        { "Tab on to the radio buttons", "key Tab\n", 0 },
        { "a click on set", Press(kSet), kSet },
        { "Shift+Tab to the list", "key shift+Tab\n", 0 },
    };
    std::string script;
    for (size_t i = 0; i < std::size(steps); ++i)
        script += steps[i].input + DumpTo(std::to_string(i) + ".json")
            + ShotTo(std::to_string(i) + ".png");
    Session session;
    ASSERT_TRUE(EndedCleanly(session.run(script)));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        Json dump = session.json(std::to_string(i) + ".json");
        gdi::Bitmap shot = session.png(std::to_string(i) + ".png");
        for (int id : kButtons)
            EXPECT_TRUE(LooksDefault(dump, shot, id, id == steps[i].framed));
        if (steps[i].framed) {
            EXPECT_EQ(dump["focus"], Ctl(dump, steps[i].framed)["hwnd"]);
        }
    }
}

}
}
