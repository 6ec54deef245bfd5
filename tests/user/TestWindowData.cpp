// What a window and its class hold: classes and their brushes, window longs with
// subclassing, extra bytes and style changes, window text, and the window tree.
#include "WindowTest.h"

#include <cstring>

namespace test {
namespace {

using WindowData = WindowTest;

// Names of the procedures in the order they ran. Both the subclass and the window's handler write
// here, which is how a test sees who came first.
std::vector<std::string>& calls()
{
    static std::vector<std::string> list;
    return list;
}

// The procedure that subclass_proc hands on to. It must be set before the window gets its next
// message, because a WNDPROC cannot carry state of its own.
WNDPROC g_original = nullptr;

// Shows the three things a subclass can do: change the answer to WM_USER, keep WM_USER + 1 to
// itself, and pass everything else through untouched.
LRESULT CALLBACK subclass_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        calls().push_back("subclass");
        // The original procedure still answers, and its answer is changed on the way out.
        return CallWindowProc(g_original, hwnd, message, wParam, lParam) + 100;
    }
    if (message == WM_USER + 1)
        return 7;
    return CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

TEST_F(WindowData, SubclassingPutsAProcedureInFrontOfTheOriginal)
{
    HWND hwnd = top_level();
    on(hwnd, [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        calls().push_back("original");
        return static_cast<LRESULT>(wParam);
    });
    calls().clear();
    // Setting the procedure returns the one it replaces, the sole link back to the original.
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc)));
    ASSERT_NE(g_original, nullptr);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclass_proc));
    // The original answers with wParam, 5, and the subclass adds 100 on the way out.
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 5, 0), 105);
    EXPECT_EQ(calls(), (std::vector<std::string> { "subclass", "original" }));
    // Messages the subclass keeps never reach the original.
    clear_log();
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 7);
    // The log is written behind the original procedure, so an empty log means the message stopped
    // at the subclass.
    EXPECT_TRUE(log({ WM_USER + 1 }).empty());
    // Posted messages go through the subclass too.
    calls().clear();
    PostMessage(hwnd, WM_USER, 1, 0);
    pump();
    EXPECT_EQ(calls(), (std::vector<std::string> { "subclass", "original" }));
    // Put back, the original answers alone; the class keeps its own procedure.
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
    calls().clear();
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 5, 0), 5);
    EXPECT_EQ(calls(), (std::vector<std::string> { "original" }));
    EXPECT_EQ(GetClassLongPtr(hwnd, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(g_original));
    // With no procedure to call, the answer is 0.
    EXPECT_EQ(CallWindowProc(nullptr, hwnd, WM_USER, 0, 0), 0);
}

TEST_F(WindowData, WindowLongsAndExtraBytes)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 24;
    wc.lpszClassName = "ExtraBytesWindow";
    RegisterClass(&wc);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x1234);
    HWND parent = top_level();
    HWND hwnd = CreateWindowEx(WS_EX_CLIENTEDGE, "ExtraBytesWindow", "", WS_CHILD | WS_TABSTOP, 0,
        0, 10, 10, parent, reinterpret_cast<HMENU>(42), instance, nullptr);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_STYLE), LONG_PTR(WS_CHILD | WS_TABSTOP));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_EXSTYLE), LONG_PTR(WS_EX_CLIENTEDGE));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_ID), 42);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(parent));
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 77);
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_ID, 43), 42);
    EXPECT_EQ(GetDlgItem(parent, 43), hwnd);
    // The extra bytes: pointer-sized slots inside, nothing past the end.
    EXPECT_EQ(SetWindowLongPtr(hwnd, 0, 0x1111), 0);
    EXPECT_EQ(SetWindowLongPtr(hwnd, 16, 0x2222), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 0), 0x1111);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 16), 0x2222);
    const int overhanging = 24 - int(sizeof(LONG_PTR)) + 1;
    EXPECT_EQ(SetWindowLongPtr(hwnd, overhanging, 5), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, overhanging), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 24), 0);
    EXPECT_EQ(SetWindowLong(hwnd, 20, 9), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 20), 9);
    EXPECT_EQ(GetWindowLongPtr(hwnd, -1000), 0);
    EXPECT_EQ(GetClassLongPtr(hwnd, GCL_CBWNDEXTRA), 24u);
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("ExtraBytesWindow", nullptr));
}

TEST_F(WindowData, StyleChangesAreAnnouncedAndTheFrameFollowsOnlyOnFrameChanged)
{
    HWND parent = top_level();
    HWND hwnd = child(parent, { 0, 0, 50, 50 });
    clear_log();
    SetWindowLongPtr(hwnd, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER);
    auto changes = log({ WM_STYLECHANGING, WM_STYLECHANGED });
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].message, UINT(WM_STYLECHANGING));
    // GWL_STYLE is negative, so it goes through int to be widened with its sign, as it is in the
    // message.
    EXPECT_EQ(changes[0].wParam, WPARAM(static_cast<int>(GWL_STYLE)));
    RECT client;
    GetClientRect(hwnd, &client);
    // The border is in the style already, but the client area is not worked out again until the
    // frame is said to have changed.
    EXPECT_EQ(client.right, 50);
    // Position, size and order are all held still, so the frame change is the one thing this call
    // does. The border then takes one pixel on each side: 50 - 2 = 48.
    SetWindowPos(
        hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 48);
    // The client shrank: WM_SIZE says so.
    EXPECT_EQ(log({ WM_SIZE }).back().lParam, MAKELPARAM(48, 48));
}

TEST_F(WindowData, WindowTextGoesThroughItsMessagesAndIsCutToTheBuffer)
{
    HWND hwnd = create(WS_POPUP, { 0, 0, 50, 50 }, nullptr, 0, 0, "Initial");
    EXPECT_EQ(GetWindowTextLength(hwnd), 7);
    // The literal is split after the escape because b and e are hex digits too and would be read
    // as part of it.
    EXPECT_TRUE(SetWindowText(hwnd,
        "Inf\xFC"
        "ber"));
    // Room for four characters and the terminator, so the seven-letter text is cut. The result
    // counts the characters copied, without the terminator.
    char buffer[5];
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Inf\xFC");
    // A size of 1 holds just the terminator; a size of 0 leaves no room even for that.
    EXPECT_EQ(GetWindowText(hwnd, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetWindowText(hwnd, buffer, 0), 0);
    SetWindowText(hwnd, nullptr);
    EXPECT_EQ(GetWindowTextLength(hwnd), 0);
    auto sent = log({ WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH });
    // Seven text calls were made above. The check asks for at least five messages rather than an
    // exact number.
    EXPECT_GE(sent.size(), 5u);
}

TEST_F(WindowData, ClassesAreFoundByNameInAnyCaseAndRefuseDuplicates)
{
    WNDCLASS wc {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProc;
    // The 1 is added so that colour index 0 does not look like a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = "CaseClass";
    ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    // The same name again is refused with 0, and the first registration stays, as the lookup below
    // shows.
    EXPECT_EQ(RegisterClass(&wc), 0);
    WNDCLASS found {};
    ASSERT_TRUE(GetClassInfo(nullptr, "caseCLASS", &found));
    EXPECT_EQ(found.style, UINT(CS_DBLCLKS));
    EXPECT_EQ(found.hbrBackground, wc.hbrBackground);
    EXPECT_FALSE(GetClassInfo(nullptr, "NoSuchClass", &found));

    // An atom in place of the name must find the same class.
    HWND by_atom = CreateWindowEx(0, MAKEINTATOM(atom), "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30,
        nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(by_atom);
    // As with window text, a buffer of five takes four characters and the terminator.
    char name[5];
    EXPECT_EQ(GetClassName(by_atom, name, sizeof name), 4);
    EXPECT_STREQ(name, "Case");
    // The class brush (a system colour + 1) erases the background.
    pump();
    EXPECT_EQ(screen_pixel(10, 10), GetSysColor(COLOR_3DFACE));
    // In use, the class stays.
    EXPECT_FALSE(UnregisterClass("CaseClass", nullptr));
    DestroyWindow(by_atom);
    EXPECT_TRUE(UnregisterClass("CaseClass", nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, "CaseClass", &found));
}

TEST_F(WindowData, TheTreeInZOrderWithParentsAndOwners)
{
    HWND owner = top_level();
    // A popup that is given a window gets it as its owner, not as its parent in the tree. The
    // checks below depend on that difference.
    HWND popup = create(WS_POPUP, { 0, 0, 10, 10 }, owner);
    HWND a = child(owner, { 0, 0, 10, 10 }, 1);
    HWND b = child(owner, { 0, 0, 10, 10 }, 2);
    HWND c = child(owner, { 0, 0, 10, 10 }, 3);
    HWND grandchild = child(b, { 0, 0, 5, 5 }, 4);
    // Children in creation order, the first on top.
    EXPECT_EQ(GetWindow(owner, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    // The order becomes c, a, b.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(owner, GW_CHILD), c);
    // The second argument names the window to go behind, so the order becomes a, c, b. The
    // enumeration below relies on it.
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    // A popup's parent is its owner; a child's root is its top-level window.
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    // GA_PARENT follows the tree and ignores owners, unlike GetParent.
    EXPECT_EQ(GetAncestor(popup, GA_PARENT), nullptr);
    EXPECT_EQ(GetParent(grandchild), b);
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), owner);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), owner);
    EXPECT_TRUE(IsChild(owner, grandchild));
    // Being owned does not make a window a child.
    EXPECT_FALSE(IsChild(owner, popup));
    EXPECT_FALSE(IsChild(grandchild, owner));
    EXPECT_EQ(GetDlgItem(owner, 4), nullptr); // only direct children

    // The callback has to be a plain function, so the lambda captures nothing and receives this
    // list through its LPARAM.
    std::vector<HWND> seen;
    EnumChildWindows(
        owner,
        [](HWND hwnd, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            // Returning FALSE would end the enumeration early.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Each window comes before its own children, in z-order, so b is followed at once by its
    // grandchild.
    EXPECT_EQ(seen, (std::vector<HWND> { a, c, b, grandchild }));

    // Moved under another parent, a window keeps its place in the new parent's coordinates.
    MoveWindow(grandchild, 3, 4, 5, 5, FALSE);
    // Returns the parent it had before.
    EXPECT_EQ(SetParent(grandchild, a), b);
    EXPECT_EQ(GetParent(grandchild), a);
    EXPECT_EQ(GetWindow(b, GW_CHILD), nullptr);
    POINT origin { 0, 0 };
    MapWindowPoints(grandchild, a, &origin, 1);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 4);
    // This would close the tree into a ring, and walks up to the root would never end.
    EXPECT_EQ(SetParent(owner, grandchild), nullptr); // not under its own descendant
}

TEST_F(WindowData, CoordinatesMapBetweenWindowsAndTheScreen)
{
    // The border puts the client area one pixel in from the screen corner, which is the last + 1
    // in the sums below.
    HWND top = create(WS_POPUP | WS_VISIBLE | WS_BORDER, { 0, 0, 200, 150 }, nullptr);
    HWND a = child(top, { 10, 20, 60, 70 });
    HWND b = child(a, { 5, 5, 20, 20 });
    POINT pt { 1, 2 };
    ClientToScreen(b, &pt);
    EXPECT_EQ(pt.x, 1 + 5 + 10 + 1);
    EXPECT_EQ(pt.y, 2 + 5 + 20 + 1);
    // The client origin of a is at (11, 21) on the screen, so (17, 28) becomes (6, 7).
    ScreenToClient(a, &pt);
    EXPECT_EQ(pt.x, 6);
    EXPECT_EQ(pt.y, 7);
    RECT r { 0, 0, 4, 4 };
    // A rectangle is mapped as two points. The offset comes back packed, x in the low word and y
    // in the high: 10 + 5 = 15 and 20 + 5 = 25, so the bottom moves from 4 to 29. The border does
    // not count between client areas.
    int offset = MapWindowPoints(b, top, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.bottom, 29);
    EXPECT_EQ(LOWORD(offset), 15);
    EXPECT_EQ(HIWORD(offset), 25);
    // In screen coordinates the border counts again: 1 + 10 + 5 = 16, and a width of 15 gives 31.
    GetWindowRect(b, &r);
    EXPECT_EQ(r.left, 16);
    EXPECT_EQ(r.right, 31);
}

}
}
