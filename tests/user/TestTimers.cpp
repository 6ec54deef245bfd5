// Timers: WM_TIMER's place after posted messages and WM_PAINT, one pending message per
// timer, timer procedures and thread timers, timers that go with their window, timers
// killed or windows destroyed from inside a handler, timers during a modal loop, and the
// clock behind GetTickCount and GetMessageTime.
#include "WindowTest.h"
#include "support/QueuedInputHost.h"

#include <vector>

namespace test {
namespace {

// One call of a timer procedure. It holds both the time passed as an argument and GetMessageTime
// read during the call, so a test can check that they agree.
struct Fired {
    HWND hwnd;
    UINT_PTR id;
    DWORD time;
    LONG message_time;
};

// A timer procedure is a plain function with no pointer to the test, so its calls are kept in a
// static list.
std::vector<Fired>& fired()
{
    static std::vector<Fired> calls;
    return calls;
}

void CALLBACK record(HWND hwnd, UINT, UINT_PTR id, DWORD time)
{
    fired().push_back({ hwnd, id, time, GetMessageTime() });
}

class Timers : public WindowTest {
protected:
    // The list outlives each test, so calls left by an earlier one have to be dropped first.
    void SetUp() override { fired().clear(); }

    // Runs the message loop over the host's steps until they are used up.
    void run()
    {
        MSG msg;
        // Timer procedures are called from here, as DispatchMessage runs them in place of the
        // window procedure.
        while (GetMessage(&msg, nullptr, 0, 0) > 0)
            DispatchMessage(&msg);
    }

    std::vector<UINT_PTR> timer_ids(HWND hwnd) const
    {
        std::vector<UINT_PTR> ids;
        for (const Logged& l : log({ WM_TIMER }))
            if (l.hwnd == hwnd)
                ids.push_back(l.wParam);
        return ids;
    }

    // Supplies input and the clock. jump_clock moves the time at once, while add and add_wait
    // queue steps that are worked through as a message loop runs.
    test::QueuedInput host;
};

TEST_F(Timers, PostedMessagesInputAndPaintingComeBeforeADueTimer)
{
    HWND hwnd = top_level();
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    pump();
    // The timer is long due at 500, and the rest is then raised in the reverse of the expected
    // order, so the order seen comes from priority and not from arrival.
    SetTimer(hwnd, 7, 100, nullptr);
    host.jump_clock(500);
    InvalidateRect(hwnd, nullptr, TRUE);
    user::InjectKey('A', true);
    PostMessage(hwnd, WM_USER, 0, 0);
    clear_log();
    pump();
    std::vector<UINT> order;
    for (const Logged& l : log({ WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER }))
        order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<UINT> { WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER }));
    // Releases the key so that it does not stay down.
    user::InjectKey('A', false);
}

// The timers are set at 1000 and first looked for at 2000, when ten periods of one and three of
// the other have passed. Each still gives a single message, stamped 2000. The next period counts
// from there: nothing at 2099, timer 1 again at 2100.
TEST_F(Timers, ALateLoopGetsOneMessagePerTimerAndTheNextPeriodStartsThen)
{
    HWND hwnd = top_level();
    pump();
    host.jump_clock(1000);
    SetTimer(hwnd, 1, 100, nullptr);
    SetTimer(hwnd, 2, 300, nullptr);
    host.jump_clock(1000); // ten periods pass without the loop looking
    std::vector<UINT_PTR> ids;
    std::vector<DWORD> times;
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ids.push_back(msg.wParam);
        times.push_back(msg.time);
    }
    EXPECT_EQ(ids, (std::vector<UINT_PTR> { 1, 2 })) << "the one due first comes first";
    EXPECT_EQ(times, (std::vector<DWORD> { 2000, 2000 }));
    host.jump_clock(99);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    host.jump_clock(1);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

// The waits add up to 170 at the check, past the original due time of 100 but short of the new one
// at 180. Ten more milliseconds let it fire once, and the final 500 after the kill bring the clock
// to 680.
TEST_F(Timers, SettingAnIdAgainRestartsItAndKillTimerStopsIt)
{
    HWND hwnd = top_level();
    EXPECT_EQ(SetTimer(hwnd, 3, 100, nullptr), 3u);
    host.add_wait(80);
    host.add([hwnd] { SetTimer(hwnd, 3, 100, nullptr); }); // due at 180 now, not 100
    host.add_wait(90);
    host.add([this, hwnd] { EXPECT_TRUE(timer_ids(hwnd).empty()) << "restarted at 80"; });
    host.add_wait(10);
    host.add([hwnd] {
        EXPECT_TRUE(KillTimer(hwnd, 3));
        EXPECT_FALSE(KillTimer(hwnd, 3));
    });
    host.add_wait(500);
    clear_log();
    run();
    EXPECT_EQ(timer_ids(hwnd), (std::vector<UINT_PTR> { 3 }));
    EXPECT_EQ(GetTickCount(), 680u);
}

// Both timers could fire many times in 1000 ms, but each is killed by its own first message, so
// each id shows up once.
TEST_F(Timers, KillTimerInsideTheHandlerStopsItForGood)
{
    HWND hwnd = top_level();
    on(hwnd, [](HWND hwnd, UINT message, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            KillTimer(hwnd, id);
        return std::nullopt;
    });
    SetTimer(hwnd, 1, 50, nullptr);
    SetTimer(hwnd, 2, 60, nullptr);
    host.add_wait(1000);
    clear_log();
    run();
    EXPECT_EQ(timer_ids(hwnd), (std::vector<UINT_PTR> { 1, 2 }));
}

// The period of 200 fits twice into 450 ms. Both times given to the procedure are the due times
// 200 and 400, and the window itself sees no WM_TIMER.
TEST_F(Timers, ATimerProcedureRunsInsteadOfTheWindowWithTheMessageTime)
{
    HWND hwnd = top_level();
    SetTimer(hwnd, 5, 200, record);
    host.add_wait(450);
    host.add([hwnd] { KillTimer(hwnd, 5); });
    clear_log();
    run();
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_EQ(fired()[0].hwnd, hwnd);
    EXPECT_EQ(fired()[0].id, 5u);
    EXPECT_EQ(fired()[0].time, 200u);
    EXPECT_EQ(fired()[0].message_time, 200);
    EXPECT_EQ(fired()[1].time, 400u);
    EXPECT_EQ(fired()[1].message_time, 400);
    EXPECT_EQ(GetTickCount(), 450u);
    EXPECT_TRUE(timer_ids(hwnd).empty());
}

// Without a window the id passed in is ignored and a new one is returned, unless it names an
// existing thread timer, which is then restarted. In 160 ms the timers of 100 and 150 fire once
// each.
TEST_F(Timers, ThreadTimersGetIdsOfTheirOwnAndCallTheirProcedure)
{
    UINT_PTR a = SetTimer(nullptr, 0, 100, record);
    UINT_PTR b = SetTimer(nullptr, 0, 150, record);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(SetTimer(nullptr, a, 100, record), a) << "naming its own id resets it";
    host.add_wait(160);
    run();
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_EQ(fired()[0].hwnd, nullptr);
    EXPECT_EQ(fired()[0].id, a);
    EXPECT_EQ(fired()[1].id, b);
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
    EXPECT_FALSE(KillTimer(nullptr, a));
}

TEST_F(Timers, APostedTimerMessageCallsNoProcedureOfItsOwn)
{
    HWND hwnd = top_level();
    // A forged WM_TIMER names a procedure no timer has: it reaches the window instead.
    MSG forged { hwnd, WM_TIMER, 9, reinterpret_cast<LPARAM>(record), 0, {} };
    clear_log();
    DispatchMessage(&forged);
    EXPECT_TRUE(fired().empty());
    EXPECT_EQ(timer_ids(hwnd), (std::vector<UINT_PTR> { 9 }));
}

// Covers a timer with a procedure and one without. Both end with the window, and the dead handle
// can neither set a timer nor kill one.
TEST_F(Timers, ADestroyedWindowsTimersGoWithItAndItTakesNoNewOnes)
{
    HWND hwnd = top_level();
    SetTimer(hwnd, 1, 50, nullptr);
    SetTimer(hwnd, 2, 50, record);
    DestroyWindow(hwnd);
    EXPECT_EQ(SetTimer(hwnd, 3, 50, nullptr), 0u);
    EXPECT_FALSE(KillTimer(hwnd, 1));
    host.add_wait(500);
    clear_log();
    run();
    EXPECT_TRUE(log({ WM_TIMER }).empty());
    EXPECT_TRUE(fired().empty());
}

void CALLBACK destroy_own_window(HWND hwnd, UINT, UINT_PTR id, DWORD time)
{
    // Recorded before the window goes. The message argument can be 0 because record ignores it.
    record(hwnd, 0, id, time);
    DestroyWindow(hwnd);
}

void CALLBACK kill_own_timer(HWND hwnd, UINT, UINT_PTR id, DWORD time)
{
    record(hwnd, 0, id, time);
    KillTimer(hwnd, id);
}

// All three timers fall due at 100. The first destroys its window and takes the second with it, so
// only the timer of the other window is left to run, and that one kills itself.
TEST_F(Timers, AProcedureThatDestroysItsWindowOrKillsItsTimerRunsOnce)
{
    HWND doomed = top_level();
    HWND other = top_level();
    SetTimer(doomed, 1, 100, destroy_own_window);
    SetTimer(doomed, 2, 100, record); // due at the same time, but its window is gone
    SetTimer(other, 1, 100, kill_own_timer);
    host.add_wait(1000);
    run();
    EXPECT_FALSE(IsWindow(doomed));
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_EQ(fired()[0].hwnd, doomed);
    EXPECT_EQ(fired()[1].hwnd, other);
}

TEST_F(Timers, TimersRunDuringAModalMenuLoop)
{
    HWND owner = top_level();
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "One");
    SetTimer(owner, 4, 100, nullptr);
    host.add_wait(350);
    // The menu's own loop runs these steps, and TrackPopupMenu returns only once Escape closes the
    // menu. By 350 ms the timer has fired at 100, 200 and 300.
    host.add([] {
        user::InjectKey(VK_ESCAPE, true);
        user::InjectKey(VK_ESCAPE, false);
    });
    clear_log();
    TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
    DestroyMenu(menu);
    EXPECT_EQ(timer_ids(owner), (std::vector<UINT_PTR> { 4, 4, 4 }));
}

// Covers a handle that was never a window, a thread timer id that was never given out, and a null
// message, which DispatchMessage answers with 0.
TEST_F(Timers, BadArgumentsFailAsOnWindows)
{
    HWND made_up = reinterpret_cast<HWND>(0x12345678);
    EXPECT_EQ(SetTimer(made_up, 1, 100, nullptr), 0u);
    EXPECT_FALSE(KillTimer(made_up, 1));
    EXPECT_FALSE(KillTimer(nullptr, 4242));
    EXPECT_EQ(DispatchMessage(nullptr), 0);
}

}
}
