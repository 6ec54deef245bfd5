// WinEvent hooks: who hears which events, and hooks that come and go while told.
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One event as the callback received it; the hook, thread and time arguments are left out because
// no test compares them.
struct Heard {
    DWORD event;
    HWND hwnd;
    LONG object;
    LONG child;
};

std::vector<Heard> g_heard;
// Hooks that record removes the next time it is called. This lets a test change the set of hooks
// in the middle of a notification.
std::vector<HWINEVENTHOOK> g_unhook_when_told;

// Notes the event before it unhooks anything, so the call that does the unhooking is counted too.
// The list is then cleared, so each hook in it is removed once.
void CALLBACK record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    g_heard.push_back({ event, hwnd, object, child });
    for (HWINEVENTHOOK hook : g_unhook_when_told)
        UnhookWinEvent(hook);
    g_unhook_when_told.clear();
}

class WinEvents : public test::WindowTest {
protected:
    void TearDown() override
    {
        for (HWINEVENTHOOK hook : m_hooks)
            UnhookWinEvent(hook);
        g_heard.clear();
        g_unhook_when_told.clear();
        WindowTest::TearDown();
    }
    HWINEVENTHOOK hook(DWORD first, DWORD last)
    {
        HWINEVENTHOOK h
            = SetWinEventHook(first, last, nullptr, record, 0, 0, WINEVENT_OUTOFCONTEXT);
        m_hooks.push_back(h);
        return h;
    }
    std::vector<HWINEVENTHOOK> m_hooks;
};

TEST_F(WinEvents, AHookHearsTheEventsOfItsRangeOnly)
{
    hook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE);
    // Both ends of the range count as inside, and REORDER and NAMECHANGE lie just beyond them.
    struct Case {
        DWORD event;
        bool heard;
    } cases[] = {
        { EVENT_OBJECT_REORDER, false },
        { EVENT_OBJECT_FOCUS, true },
        { EVENT_OBJECT_SELECTION, true },
        { EVENT_OBJECT_STATECHANGE, true },
        { EVENT_OBJECT_NAMECHANGE, false },
    };
    for (const Case& c : cases) {
        g_heard.clear();
        NotifyWinEvent(c.event, nullptr, OBJID_CLIENT, 3);
        EXPECT_EQ(g_heard.size(), c.heard ? 1u : 0u) << std::hex << c.event;
    }
}

TEST_F(WinEvents, BadRequestsFailAndAnUnhookedHookHearsNothing)
{
    // The range is upside down here, and the next request has no callback.
    EXPECT_EQ(SetWinEventHook(EVENT_MAX, EVENT_MIN, nullptr, record, 0, 0, 0), nullptr);
    EXPECT_EQ(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, nullptr, 0, 0, 0), nullptr);
    EXPECT_FALSE(UnhookWinEvent(nullptr));
    HWINEVENTHOOK h = hook(EVENT_MIN, EVENT_MAX);
    EXPECT_TRUE(UnhookWinEvent(h));
    EXPECT_FALSE(UnhookWinEvent(h));
    NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, CHILDID_SELF);
    EXPECT_TRUE(g_heard.empty());
}

// The first hook unhooks the second while it is told: the second is not told.
TEST_F(WinEvents, AHookUnhookedWhileOthersAreToldIsNotTold)
{
    hook(EVENT_MIN, EVENT_MAX);
    // The count of 1 depends on hooks being told in the order they were set. Were the second told
    // first, it would remove itself and the first would still hear the event, making 2.
    g_unhook_when_told.push_back(hook(EVENT_MIN, EVENT_MAX));
    NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, CHILDID_SELF);
    EXPECT_EQ(g_heard.size(), 1u);
}

// What the window system raises by itself as windows come, show, take the focus and go.
TEST_F(WinEvents, WindowsRaiseCreateShowFocusAndDestroy)
{
    hook(EVENT_MIN, EVENT_MAX);
    HWND top = top_level();
    HWND field = child(top, { 10, 10, 50, 30 }, 7);
    SetFocus(field);
    DestroyWindow(top);
    // Looks for an event about the window itself, anywhere in the list. Order and repeats are not
    // checked, so extra events do no harm.
    auto saw = [&](DWORD event, HWND hwnd) {
        for (const Heard& h : g_heard)
            if (h.event == event && h.hwnd == hwnd && h.child == CHILDID_SELF)
                return true;
        return false;
    };
    EXPECT_TRUE(saw(EVENT_OBJECT_CREATE, top));
    EXPECT_TRUE(saw(EVENT_OBJECT_CREATE, field));
    EXPECT_TRUE(saw(EVENT_OBJECT_SHOW, top));
    EXPECT_TRUE(saw(EVENT_OBJECT_FOCUS, field));
    EXPECT_TRUE(saw(EVENT_OBJECT_DESTROY, top));
    EXPECT_TRUE(saw(EVENT_OBJECT_DESTROY, field));
}

}
