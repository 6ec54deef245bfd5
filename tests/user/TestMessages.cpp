// The message queue: sent messages run at once and nest, posted ones wait; retrieval
// order, filters, quitting, the host's part, TranslateMessage and the spy.
#include "WindowTest.h"
#include "support/QueuedInputHost.h"

#include <string>

namespace test {
namespace {

using Messages = WindowTest;

TEST_F(Messages, SendMessageRunsTheProcedureAtOnceAndNests)
{
    HWND a = top_level();
    HWND b = top_level();
    std::vector<std::string> trace;
    on(a, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        trace.push_back("a in " + std::to_string(wParam));
        // The recursion ends at wParam 2. Unwinding gives the result: a returns 0 + 1 = 1, b
        // returns 1 * 10 = 10, and the outer a returns 10 + 1 = 11, so each reply must reach its
        // own sender.
        LRESULT inner = wParam < 2 ? SendMessage(b, WM_USER, wParam + 1, 0) : 0;
        trace.push_back("a out " + std::to_string(wParam));
        return inner + 1;
    });
    on(b, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        trace.push_back("b " + std::to_string(wParam));
        return SendMessage(a, WM_USER, wParam + 1, 0) * 10;
    });
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 11);
    EXPECT_EQ(
        trace, (std::vector<std::string> { "a in 0", "b 1", "a in 2", "a out 2", "a out 0" }));
}

TEST_F(Messages, PostedMessagesComeFirstThenInputThenPaint)
{
    HWND hwnd = top_level({ 0, 0, 100, 100 });
    // Clears away what creating the window queued, including its first paint, so that just the
    // four messages made below are compared.
    pump();
    // Paint and input are requested before the two posts, the reverse of the expected order, so
    // plain first-come order would fail the test.
    InvalidateRect(hwnd, nullptr, FALSE);
    user::InjectMouseMove({ 10, 10 });
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    clear_log();
    pump();
    EXPECT_EQ(messages_of(hwnd, { WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT }),
        (std::vector<UINT> { WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT }));
}

TEST_F(Messages, PeekMessageLooksWithoutTakingAndFilters)
{
    HWND a = top_level();
    HWND a_child = child(a, { 0, 0, 10, 10 });
    HWND b = top_level();
    pump();
    // Posted for b first, then the child, then a, so the filters below have to pass over older
    // messages that do not match.
    PostMessage(b, WM_USER + 1, 0, 0);
    PostMessage(a_child, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
    // The same message again: PM_NOREMOVE left it at the head of the queue.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
    // A window filter takes the window's messages and its children's.
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a_child);
    // A range filter passes over what lies outside.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    // Nothing is left for a or its child, though b's message is still waiting and is fetched by
    // the unfiltered call that follows.
    EXPECT_FALSE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, QuitComesAfterThePostedMessagesAndOnce)
{
    HWND hwnd = top_level();
    pump();
    // Asks to quit before anything is posted, yet WM_USER must still come out first: quitting
    // waits until the posted messages are gone.
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, UINT(WM_USER));
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // WM_QUIT has been handed out and must not be found a second time.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, WithoutAHostAnEmptyQueueEndsGetMessage)
{
    top_level();
    pump();
    MSG msg;
    // Nobody called PostQuitMessage. With no host to wait for, returning FALSE is what keeps a
    // message loop from hanging.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
}

TEST_F(Messages, TheHostIsAskedOnlyWhenNothingIsLeftAndEndsWhenItsStepsDo)
{
    // Deliberately not pumped: the window's first paint must still be pending when the loop
    // starts.
    HWND hwnd = top_level({ 0, 0, 50, 50 });
    test::QueuedInput host;
    std::vector<std::string> seen;
    host.add([&] {
        // Records whether the window still had something to paint when the host was asked; the
        // post then gives the loop one message to return.
        seen.push_back(GetUpdateRect(hwnd, nullptr, FALSE) ? "unpainted" : "painted");
        PostMessage(hwnd, WM_USER, 0, 0);
    });
    host.add([&] { seen.push_back("empty step"); });
    MSG msg;
    std::vector<UINT> got;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        got.push_back(msg.message);
        // Dispatching validates the window. Without it WM_PAINT would come back on every call and
        // the host would never get its turn.
        DispatchMessage(&msg);
    }
    // The window painted before the host was asked; a step that queues nothing wakes
    // the loop with WM_NULL; the end of the steps ends the loop.
    EXPECT_EQ(seen, (std::vector<std::string> { "painted", "empty step" }));
    EXPECT_EQ(got, (std::vector<UINT> { WM_PAINT, WM_USER, WM_NULL }));
    // One for each time the queue ran dry: before the first step, before the second, and when no
    // step was left.
    EXPECT_EQ(host.presents(), 3);
}

TEST_F(Messages, TranslateMessageMakesOnlyControlAndAltCharacters)
{
    HWND hwnd = top_level();
    SetFocus(hwnd);
    pump();
    // The held keys go down before vk and come up after it, so they are in effect when the key
    // press is translated.
    struct Case {
        std::vector<UINT> held;
        UINT vk;
        UINT char_message; // 0: none
        WPARAM ch;
    };
    // Control with a letter gives the letter's place in the alphabet, 'A' becoming 1 and 'Z' 26.
    // Alt with a letter gives WM_SYSCHAR in lower case, as Shift is not held.
    const Case cases[] = {
        { {}, VK_BACK, WM_CHAR, 8 },
        { {}, VK_TAB, WM_CHAR, 9 },
        { {}, VK_RETURN, WM_CHAR, 13 },
        { {}, VK_ESCAPE, WM_CHAR, 27 },
        { { VK_CONTROL }, 'A', WM_CHAR, 1 },
        { { VK_CONTROL }, 'Z', WM_CHAR, 26 },
        { { VK_MENU }, 'X', WM_SYSCHAR, 'x' },
        { { VK_MENU }, '4', WM_SYSCHAR, '4' },
        { { VK_MENU }, VK_SPACE, WM_SYSCHAR, ' ' },
        // Printable keys wait for the host's typed text.
        { {}, 'A', 0, 0 },
        { { VK_SHIFT }, 'A', 0, 0 },
        { {}, VK_SPACE, 0, 0 },
        { {}, VK_LEFT, 0, 0 },
        { { VK_CONTROL }, '1', 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        for (UINT held : c.held)
            user::InjectKey(held, true);
        user::InjectKey(c.vk, true);
        user::InjectKey(c.vk, false);
        for (UINT held : c.held)
            user::InjectKey(held, false);
        // Injected input waits in the queue until pump() delivers it, so clearing here drops older
        // entries and loses none of this case's messages.
        clear_log();
        pump();
        auto chars = log({ WM_CHAR, WM_SYSCHAR });
        if (!c.char_message) {
            EXPECT_TRUE(chars.empty());
            continue;
        }
        // An expectation followed by a test of the size, not an assertion, so a failing case does
        // not keep the remaining ones from running.
        EXPECT_EQ(chars.size(), 1u);
        if (chars.size() == 1) {
            EXPECT_EQ(chars[0].message, c.char_message);
            EXPECT_EQ(chars[0].wParam, c.ch);
        }
    }
}

TEST_F(Messages, TypedTextComesAsItsOwnCharacters)
{
    HWND hwnd = top_level();
    SetFocus(hwnd);
    pump();
    // Typed text comes one WM_CHAR per character, its code point whole, however many
    // bytes of UTF-8 it takes.
    for (char32_t typed_character : { U'ü', U'€', U'日', U'😀' }) {
        // The last character lies above 0xFFFF. It must still arrive as one message with its full
        // code point, not as a pair of UTF-16 surrogates.
        user::InjectChar(typed_character);
        clear_log();
        pump();
        auto typed = log({ WM_CHAR });
        ASSERT_EQ(typed.size(), 1u);
        EXPECT_EQ(typed[0].wParam, WPARAM(typed_character));
    }
}

TEST_F(Messages, TheSpySeesSentPostedAndQueuedMessages)
{
    HWND hwnd = top_level({ 0, 0, 50, 50 });
    pump();
    std::vector<user::MessageEvent> seen;
    // Keeps four message kinds, so that other traffic caused by the calls below does not disturb
    // the count or the order.
    user::SetMessageSpy([&](const user::MessageEvent& e) {
        if (e.message == WM_USER || e.message == WM_USER + 1 || e.message == WM_MOUSEMOVE
            || e.message == WM_PAINT)
            seen.push_back(e);
    });
    SendMessage(hwnd, WM_USER, 1, 2);
    PostMessage(hwnd, WM_USER + 1, 3, 4);
    user::InjectMouseMove({ 5, 6 });
    InvalidateRect(hwnd, nullptr, FALSE);
    pump();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].posted);
    EXPECT_EQ(seen[0].lParam, 2);
    EXPECT_TRUE(seen[1].posted);
    EXPECT_EQ(seen[1].wParam, 3u);
    EXPECT_EQ(seen[2].message, UINT(WM_MOUSEMOVE));
    // The window stands at the screen's origin, so the client position in lParam equals the
    // injected screen point.
    EXPECT_EQ(seen[2].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(seen[3].message, UINT(WM_PAINT));
    for (const auto& e : seen)
        EXPECT_EQ(e.hwnd, hwnd);
}

TEST_F(Messages, MessageNamesFollowTheHeaders)
{
    const std::pair<UINT, const char*> names[] = {
        { WM_PAINT, "WM_PAINT" },
        { WM_KEYDOWN, "WM_KEYDOWN" },
        { WM_MOUSEMOVE, "WM_MOUSEMOVE" },
        { WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN" },
        { BM_CLICK, "BM_CLICK" },
        { EM_SETSEL, "EM_SETSEL" },
        { CB_SETCURSEL, "CB_SETCURSEL" },
        { LB_GETCOUNT, "LB_GETCOUNT" },
        { STM_SETICON, "STM_SETICON" },
        { DM_GETDEFID, "DM_GETDEFID" },
    };
    for (auto [message, name] : names)
        EXPECT_STREQ(user::MessageName(message), name);
    // A number without a name gives a null pointer, which callers must check before using the
    // result as a string.
    EXPECT_EQ(user::MessageName(0x7FFF), nullptr);
}

}
}
