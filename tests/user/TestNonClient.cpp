// The non-client area: frame geometry per style, hit testing, the classic frame and
// caption pixels, the close button, moving by the caption and from the keyboard,
// minimising, icons, and the keys and clicks that reach the system menu.
#include "WindowTest.h"

#include "gdi/Icon.h"
#include "gdi/Png.h"
#include "support/QueuedInputHost.h"
#include "user/internal/NonClient.h"

#include <cstdlib>

namespace test {
namespace {

// Fixture that reads frames back as pixels. Its helpers work in window coordinates, where (0, 0)
// is the outer corner of the frame and not the client's, so a test can name a single column of the
// frame.
class NonClient : public WindowTest {
protected:
    // A classic modal-frame dialog window: raised frame, caption, close box.
    HWND dialog(RECT rect, const char* text = "Caption")
    {
        // The frame takes 3, 22, 3 and 3 pixels, so a 200 x 120 dialog keeps a client of 194 x 95
        // whose corner is at window point (3, 22).
        return create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, rect, nullptr, 0,
            WS_EX_DLGMODALFRAME, text);
    }

    COLORREF window_pixel(HWND hwnd, int x, int y)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        // The pixel comes from the screen and not from a window DC, so a window lying on top would
        // show here. Tests have to sample points that are uncovered.
        return screen_pixel(r.left + x, r.top + y);
    }

    int count_in(HWND hwnd, RECT area, COLORREF color)
    {
        int n = 0;
        // Right and bottom are excluded, as in any RECT: { 179, 5, 195, 19 } covers 16 x 14 = 224
        // pixels.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += window_pixel(hwnd, x, y) == color;
        return n;
    }

    void save(const char* name)
    {
        // Without the environment variable nothing is written. The images are for looking at; no
        // expectation reads them.
        if (const char* out = std::getenv("PRISMROW_TEST_OUT"))
            gdi::WritePng(user::ComposeScreen(), std::string(out) + "/" + name);
    }

    static HICON solid_icon(int size, COLORREF color)
    {
        gdi::Icon icon;
        icon.color = gdi::Bitmap(size, size, color);
        // Zero in the mask means the pixel is drawn, so the whole square shows in the one colour
        // and any pixel of it can be tested. The product is taken in size_t so that it is not
        // computed as int.
        icon.mask.assign(size_t(size) * size, 0);
        return gdi::CreateIconFromImage(std::move(icon));
    }
};

// Keeps the host's minimise and restore notices in the order they arrive, so a test can compare
// the whole sequence and would notice a repeated or missing one.
struct Recorder : test::QueuedInputHost {
    void iconic_changed(HWND hwnd, bool iconic) override { changes.push_back({ hwnd, iconic }); }
    std::vector<std::pair<HWND, bool>> changes;
};

TEST_F(NonClient, TheFrameTakesItsRoomFromTheStyles)
{
    struct Case {
        const char* name;
        DWORD style, ex_style;
        // The modal frame's top inset of 22 is 3 of frame, 18 of caption and 1 face-coloured line.
        // A scroll bar adds 16 to its side: border 1 + 16 = 17, client edge 2 + 16 = 18.
        RECT inset; // client edges from the window's edges
    };
    const Case cases[] = {
        { "plain popup", WS_POPUP, 0, { 0, 0, 0, 0 } },
        { "border", WS_POPUP | WS_BORDER, 0, { 1, 1, 1, 1 } },
        { "modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
            { 3, 22, 3, 3 } },
        { "dialog frame", WS_POPUP | WS_DLGFRAME, 0, { 3, 3, 3, 3 } },
        { "sizing frame", WS_POPUP | WS_THICKFRAME, 0, { 4, 4, 4, 4 } },
        { "client edge", WS_CHILD, WS_EX_CLIENTEDGE, { 2, 2, 2, 2 } },
        { "static edge", WS_CHILD, WS_EX_STATICEDGE, { 1, 1, 1, 1 } },
        { "border and both bars", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0,
            { 1, 1, 17, 17 } },
        { "client edge and a bar", WS_CHILD | WS_VSCROLL, WS_EX_CLIENTEDGE, { 2, 2, 18, 2 } },
    };
    // Made before the loop because the first window sizes the screen. It also serves as the parent
    // of the WS_CHILD cases.
    HWND parent = top_level({ 0, 0, 300, 200 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = create(c.style | WS_VISIBLE, { 10, 10, 110, 90 },
            (c.style & WS_CHILD) ? parent : nullptr, 0, c.ex_style);
        RECT window, client;
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin { 0, 0 };
        // Maps the client's corner to the screen, where it can be compared with the window
        // rectangle. For the modal frame the window starts at (10, 10) and the client at (13, 32),
        // giving insets 3 and 22.
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x - window.left, c.inset.left);
        EXPECT_EQ(origin.y - window.top, c.inset.top);
        // A client rectangle starts at 0, so client.right is a width and must be added to the
        // origin. Modal frame: 110 - (13 + 94) = 3.
        EXPECT_EQ(window.right - (origin.x + client.right), c.inset.right);
        EXPECT_EQ(window.bottom - (origin.y + client.bottom), c.inset.bottom);
        // AdjustWindowRectEx gives the same frame, scroll bars aside.
        RECT adjusted { 0, 0, 100, 100 };
        // Starting from a 100 x 100 client, whatever exceeds 100 is the sum of two opposite
        // insets. The modal frame grows to 106 x 125, which is 3 + 3 and 22 + 3.
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
        // The function knows nothing of scroll bars, so their 16 pixels are taken off the expected
        // sum: border and both bars give 1 + 17 - 16 = 2.
        int bar_x = (c.style & WS_VSCROLL) ? 16 : 0, bar_y = (c.style & WS_HSCROLL) ? 16 : 0;
        EXPECT_EQ(adjusted.right - adjusted.left - 100, c.inset.left + c.inset.right - bar_x);
        EXPECT_EQ(adjusted.bottom - adjusted.top - 100, c.inset.top + c.inset.bottom - bar_y);
        DestroyWindow(hwnd);
    }
}

TEST_F(NonClient, ScrollBarsLieBesideTheClientInsideTheEdge)
{
    HWND parent = top_level({ 0, 0, 300, 200 });
    HWND hwnd = create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, { 10, 10, 110, 90 }, parent,
        0, WS_EX_CLIENTEDGE);
    RECT bar;
    // In window coordinates. The 100 x 80 window less its 2-pixel edge leaves { 2, 2, 98, 78 }.
    // Each bar takes 16 pixels off its side and stops where the other begins, so the corner from
    // (82, 62) to (98, 78) belongs to neither.
    const RECT vertical { 82, 2, 98, 62 }, horizontal { 2, 62, 82, 78 };
    ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_VERT, &bar));
    EXPECT_TRUE(EqualRect(&bar, &vertical));
    ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_HORZ, &bar));
    EXPECT_TRUE(EqualRect(&bar, &horizontal));
    // SB_CTL means a scroll bar control, not a bar in the frame, so there is no rectangle to give.
    // The parent fails for another reason: it has no vertical bar.
    EXPECT_FALSE(user::GetScrollBarRect(hwnd, SB_CTL, &bar));
    EXPECT_FALSE(user::GetScrollBarRect(parent, SB_VERT, &bar));
}

TEST_F(NonClient, HitTestingNamesThePartsOfTheFrame)
{
    HWND plain = dialog({ 0, 0, 200, 120 });
    HWND with_icon = dialog({ 0, 0, 200, 120 });
    // The icon is what turns the left end of the caption into a system-menu box. The plain dialog
    // differs in nothing else, so the same point (5, 10) gives two answers.
    SendMessage(with_icon, WM_SETICON, ICON_SMALL,
        reinterpret_cast<LPARAM>(solid_icon(16, RGB(0, 255, 0))));
    HWND parent = top_level({ 0, 0, 300, 200 });
    HWND barred
        = create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, { 50, 50, 150, 150 }, parent);
    struct Case {
        HWND* hwnd;
        POINT window_point;
        LRESULT hit;
    };
    // The caption spans x 3 to 197, so the close box spans 179 to 195 and x = 195 is already
    // caption again. In the barred window, 100 wide with a 1-pixel border, the bar spans x 83 to
    // 99.
    const Case cases[] = {
        { &plain, { 100, 10 }, HTCAPTION },
        { &plain, { 5, 10 }, HTCAPTION }, // no icon, no system-menu box
        { &with_icon, { 5, 10 }, HTSYSMENU },
        { &plain, { 180, 10 }, HTCLOSE }, // the close box: 16 x 14, 2 in from the caption's right
        { &plain, { 195, 10 }, HTCAPTION },
        { &plain, { 1, 60 }, HTBORDER },
        { &plain, { 100, 60 }, HTCLIENT },
        { &plain, { 100, 200 }, HTNOWHERE },
        { &barred, { 90, 50 }, HTVSCROLL },
        { &barred, { 50, 50 }, HTCLIENT },
        { &barred, { 0, 50 }, HTBORDER },
    };
    for (const Case& c : cases) {
        RECT r;
        GetWindowRect(*c.hwnd, &r);
        // WM_NCHITTEST carries screen coordinates, so the window's corner is added. Sending to a
        // named window keeps the overlap of the two dialogs at (0, 0) from mattering.
        LPARAM at = MAKELPARAM(r.left + c.window_point.x, r.top + c.window_point.y);
        EXPECT_EQ(SendMessage(*c.hwnd, WM_NCHITTEST, 0, at), c.hit)
            << c.window_point.x << "," << c.window_point.y;
    }
}

TEST_F(NonClient, TheCaptionShowsActiveAndInactiveColoursAndTheClassicFrame)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 }, "Prismrow");
    // The frame is drawn while messages are handled, so the queue has to run before pixels are
    // read.
    pump();
    save("caption-active.png");
    // Caption, inside the 3-pixel frame, 18 pixels high, then a face-coloured line.
    EXPECT_EQ(window_pixel(hwnd, 100, 12), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(window_pixel(hwnd, 3, 3), GetSysColor(COLOR_ACTIVECAPTION));
    // Row 21 is 3 + 18, the first below the caption. The client starts one row further down.
    EXPECT_EQ(window_pixel(hwnd, 100, 21), GetSysColor(COLOR_3DFACE));
    RECT text_area { 4, 4, 80, 20 };
    // The exact glyph pixels depend on the font, so the test asks just for more than a handful in
    // the text colour.
    EXPECT_GT(count_in(hwnd, text_area, GetSysColor(COLOR_CAPTIONTEXT)), 10);
    // The raised frame: light and highlight outside, then the face.
    EXPECT_EQ(window_pixel(hwnd, 0, 60), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(window_pixel(hwnd, 1, 60), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(window_pixel(hwnd, 2, 60), GetSysColor(COLOR_3DFACE));
    // The right side mirrors the left with the dark colours: column 199 is the outermost of the
    // 200, and 198 lies inside it.
    EXPECT_EQ(window_pixel(hwnd, 199, 60), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(window_pixel(hwnd, 198, 60), GetSysColor(COLOR_3DSHADOW));
    // The close box is a face-coloured button, not caption colour.
    RECT close { 179, 5, 195, 19 };
    EXPECT_EQ(count_in(hwnd, close, GetSysColor(COLOR_ACTIVECAPTION)), 0);

    // Another window takes the activation: the caption turns inactive at once.
    HWND other = top_level({ 150, 80, 190, 110 });
    // No pump follows, so the pixels below show the caption as the activation itself left it. The
    // new window starts at (150, 80), clear of the points that are sampled.
    ASSERT_EQ(GetActiveWindow(), other);
    save("caption-inactive.png");
    EXPECT_EQ(window_pixel(hwnd, 100, 12), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(count_in(hwnd, text_area, GetSysColor(COLOR_CAPTIONTEXT)), 0);
    EXPECT_GT(count_in(hwnd, text_area, GetSysColor(COLOR_INACTIVECAPTIONTEXT)), 10);

    // Colours are read when painting: a changed scheme shows at the next frame paint.
    const INT index = COLOR_INACTIVECAPTION;
    // System colours are shared by the whole process, so the old value is kept and put back at the
    // end. Otherwise later tests would see the changed scheme.
    COLORREF before = GetSysColor(index);
    const COLORREF changed = RGB(10, 20, 30);
    SetSysColors(1, &index, &changed);
    // RDW_FRAME includes the non-client area, and RDW_UPDATENOW has it painted before the call
    // returns, so the pixel can be read at once.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(window_pixel(hwnd, 100, 12), changed);
    SetSysColors(1, &index, &before);
}

TEST_F(NonClient, ANewCaptionTextShowsAtOnceAndRepaintsOnlyTheFrame)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 }, "");
    HWND control = child(hwnd, { 10, 10, 60, 40 });
    pump();
    RECT text_area { 4, 4, 120, 20 };
    // The empty caption gives a baseline of zero, so the text pixels counted next must come from
    // SetWindowText.
    EXPECT_EQ(count_in(hwnd, text_area, GetSysColor(COLOR_CAPTIONTEXT)), 0);
    SetWindowText(hwnd, "A much longer caption");
    EXPECT_GT(count_in(hwnd, text_area, GetSysColor(COLOR_CAPTIONTEXT)), 30);
    // Repainting the whole window would have left an update region in the dialog or its child, as
    // no messages have been pumped since the text changed.
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE));
}

TEST_F(NonClient, TheCaptionShowsTheSmallIconOrTheBigOneInItsSystemMenuBox)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 });
    HICON big = solid_icon(32, RGB(0, 200, 0));
    HICON small = solid_icon(16, RGB(200, 0, 200));
    // WM_SETICON returns the icon it replaces, so 0 means that slot was empty.
    EXPECT_EQ(SendMessage(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    // ICON_SMALL2 asks for the icon the caption would use. With no small one set, that is the big
    // one.
    EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(big));
    pump();
    // The 16 x 16 icon sits centred in the 18-pixel box at the caption's left.
    EXPECT_EQ(window_pixel(hwnd, 4, 4), RGB(0, 200, 0));
    // The box starts at 3 and is 18 wide, so a 16-pixel icon has a 1-pixel margin and covers 4 to
    // 19. This is its last pixel, while (3, 3) is margin and still shows the caption.
    EXPECT_EQ(window_pixel(hwnd, 19, 19), RGB(0, 200, 0));
    EXPECT_EQ(window_pixel(hwnd, 3, 3), GetSysColor(COLOR_ACTIVECAPTION));
    // Returns 0 although the big icon was on display: the two sizes are separate slots, and the
    // big one is still there afterwards.
    EXPECT_EQ(SendMessage(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    pump();
    EXPECT_EQ(window_pixel(hwnd, 10, 10), RGB(200, 0, 200));
    // The icons stay the test's own after WM_SETICON. They are destroyed last, once no more
    // painting is needed.
    DestroyIcon(big);
    DestroyIcon(small);
}

TEST_F(NonClient, TheCloseButtonClosesOnlyWhenReleasedOverIt)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 });
    pump();
    RECT close_box { 179, 5, 195, 19 };
    test::QueuedInput host;
    int pushed_pixels = -1;
    // Pressed, moved off and released elsewhere: nothing happens.
    host.add([&] {
        user::InjectMouseMove({ 100, 60 });
        user::InjectMouseButton(user::MouseButton::Left, false, { 100, 60 });
    });
    user::InjectMouseButton(user::MouseButton::Left, true, { 188, 10 });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    EXPECT_TRUE(IsWindow(hwnd));
    // The tracking loop captures the mouse. It has to let go of it also when the release does not
    // count as a click.
    EXPECT_EQ(GetCapture(), nullptr);

    // Pressed and released over it: SC_CLOSE, WM_CLOSE, and the window is gone.
    host.add([&] {
        // Counted before the release is injected, while the button is still drawn pushed.
        pushed_pixels = count_in(hwnd, close_box, GetSysColor(COLOR_3DDKSHADOW));
        user::InjectMouseButton(user::MouseButton::Left, false, { 188, 10 });
    });
    user::InjectMouseButton(user::MouseButton::Left, true, { 188, 10 });
    // The press is only queued at this point and nothing has been dispatched, so this counts the
    // button in its raised state.
    int released_pixels = count_in(hwnd, close_box, GetSysColor(COLOR_3DDKSHADOW));
    clear_log();
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(hwnd));
    auto commands = log({ WM_SYSCOMMAND });
    ASSERT_EQ(commands.size(), 1u);
    // The low four bits of a WM_SYSCOMMAND wParam are for the system's own use and are masked off
    // before comparing.
    EXPECT_EQ(commands[0].wParam & 0xFFF0, WPARAM(SC_CLOSE));
    EXPECT_EQ(
        messages_of(hwnd, { WM_CLOSE, WM_DESTROY }), (std::vector<UINT> { WM_CLOSE, WM_DESTROY }));
    // Held down, the button looked pushed (its dark shadow moves from the outside in).
    EXPECT_NE(pushed_pixels, released_pixels);
}

TEST_F(NonClient, AltF4AndADoubleClickOnTheSystemMenuBoxClose)
{
    HWND by_keys = dialog({ 0, 0, 200, 120 });
    HWND field = child(by_keys, { 10, 10, 50, 30 });
    // The focus is in a child, so the keys arrive there, yet it is the dialog that must close.
    SetFocus(field);
    user::InjectKey(VK_MENU, true);
    user::InjectKey(VK_F4, true);
    user::InjectKey(VK_F4, false);
    user::InjectKey(VK_MENU, false);
    pump();
    EXPECT_FALSE(IsWindow(by_keys));

    HWND by_mouse = dialog({ 0, 0, 200, 120 });
    SendMessage(
        by_mouse, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(solid_icon(16, RGB(0, 0, 0))));
    pump();
    // The hit code is passed in wParam, so the message goes straight to the system-menu box's
    // action. (8, 8) also lies in that box, which spans 3 to 21.
    SendMessage(by_mouse, WM_NCLBUTTONDBLCLK, HTSYSMENU, MAKELPARAM(8, 8));
    EXPECT_FALSE(IsWindow(by_mouse));
}

TEST_F(NonClient, AltSpaceAndTheSystemMenuBoxAskForTheSystemMenu)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 });
    SendMessage(
        hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(solid_icon(16, RGB(0, 0, 0))));
    HWND field = child(hwnd, { 10, 10, 50, 30 });
    SetFocus(field);
    pump();
    // Answering WM_SYSCOMMAND here keeps it from default handling, so no menu opens to take the
    // input that follows. Other messages go on as usual.
    on(hwnd, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The menu itself is the menus' business; here only the request counts.
        if (message == WM_SYSCOMMAND)
            return 0;
        return std::nullopt;
    });
    clear_log();
    user::InjectKey(VK_MENU, true);
    user::InjectKey(VK_SPACE, true);
    user::InjectKey(VK_SPACE, false);
    user::InjectKey(VK_MENU, false);
    user::InjectMouseButton(user::MouseButton::Left, true, { 8, 8 });
    user::InjectMouseButton(user::MouseButton::Left, false, { 8, 8 });
    pump();
    auto commands = log({ WM_SYSCOMMAND });
    // One request for each way of asking. The log is not filtered by window, so a command sent to
    // the child would be counted too.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].hwnd, hwnd);
    EXPECT_EQ(commands[0].wParam, WPARAM(SC_KEYMENU));
    // For Alt+Space lParam carries the space character, which tells this request from a plain
    // press of Alt.
    EXPECT_EQ(commands[0].lParam, ' ');
    // Here the low bits are compared as well, since they carry the hit code of the part that was
    // clicked.
    EXPECT_EQ(commands[1].wParam, WPARAM(SC_MOUSEMENU | HTSYSMENU));
}

TEST_F(NonClient, APopupMovesByItsCaption)
{
    // Takes the place of the first window, which does not move, so that the popup under test is
    // free to.
    dialog({ 0, 0, 300, 200 });
    HWND popup = dialog({ 50, 50, 150, 110 });
    test::QueuedInput host;
    host.add([] { user::InjectMouseMove({ 110, 70 }); });
    host.add([] { user::InjectMouseMove({ 130, 90 }); });
    host.add([] { user::InjectMouseButton(user::MouseButton::Left, false, { 130, 90 }); });
    user::InjectMouseMove({ 100, 60 });
    // This is (50, 10) within the popup: in the caption and left of the close box.
    user::InjectMouseButton(user::MouseButton::Left, true, { 100, 60 });
    clear_log();
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    RECT r;
    GetWindowRect(popup, &r);
    // The window follows the pointer's distance from the press: (130, 90) - (100, 60) is 30 each
    // way, and 50 + 30 = 80.
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(messages_of(popup, { WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE }),
        (std::vector<UINT> { WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE }));
    EXPECT_EQ(GetCapture(), nullptr);
}

// From the keyboard: arrows move, Escape puts it back, Enter keeps the place.
TEST_F(NonClient, APopupMovesByTheKeys)
{
    dialog({ 0, 0, 300, 200 });
    HWND popup = dialog({ 50, 50, 150, 110 });
    test::QueuedInput host;
    struct Case {
        std::vector<UINT> keys;
        POINT expected;
    };
    // An arrow moves by 8, so 50 becomes 58. The second case goes on from there: Left moves to 50
    // and Escape returns to 58, so the order of the rows matters.
    const Case cases[] = {
        { { VK_RIGHT, VK_DOWN, VK_RETURN }, { 58, 58 } },
        { { VK_LEFT, VK_ESCAPE }, { 58, 58 } },
    };
    MSG msg;
    for (const Case& c : cases) {
        // The keys are lined up before SC_MOVE is sent, because that call stays in its move loop
        // until Enter or Escape. The lambda copies vk since it runs after the loop variable is
        // gone.
        for (UINT vk : c.keys)
            host.add([vk] {
                user::InjectKey(vk, true);
                user::InjectKey(vk, false);
            });
        SendMessage(popup, WM_SYSCOMMAND, SC_MOVE, 0);
        RECT r;
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        // Removes whatever the move left in the queue, such as a key release, so it cannot reach
        // the next case's loop.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) { }
    }
}

// The first window sizes the screen from (0,0) and stays there.
TEST_F(NonClient, ThePrimaryWindowStaysWhereItIs)
{
    HWND primary = dialog({ 0, 0, 300, 200 });
    test::QueuedInput host;
    host.add([] { user::InjectMouseMove({ 150, 80 }); });
    // If the window did follow the pointer it would end at (130, 70), so an unmoved corner cannot
    // be a coincidence.
    host.add([] { user::InjectMouseButton(user::MouseButton::Left, false, { 150, 80 }); });
    user::InjectMouseMove({ 20, 10 });
    user::InjectMouseButton(user::MouseButton::Left, true, { 20, 10 });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    RECT r;
    GetWindowRect(primary, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(NonClient, TheFramesLoopsEndWhenTheirWindowGoesOrTheQueueQuits)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 });
    HWND popup = dialog({ 40, 40, 140, 100 });
    pump();
    test::QueuedInput host;
    // The close box held down while the window is destroyed from outside the loop.
    host.add([&] { DestroyWindow(hwnd); });
    // Sent, not posted: the call holds the button loop and returns once that loop has noticed that
    // its window is gone.
    SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(180, 10));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetCapture(), nullptr);
    MSG msg;
    // Empties the queue so that the message taken out after the move loop can only come from that
    // part.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) { }

    // A quit ends the move loop and is posted again for the loops outside.
    host.add([] { PostQuitMessage(4); });
    SendMessage(popup, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(90, 50));
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    // The exit code must survive being taken out and posted again, or the outer loops would end
    // with the wrong result.
    EXPECT_EQ(msg.wParam, 4u);
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.left, 40);
}

TEST_F(NonClient, MinimisingHidesTheWindowFromTheScreenAndTellsTheHost)
{
    HWND hwnd = dialog({ 0, 0, 200, 120 });
    HWND field = child(hwnd, { 10, 10, 50, 30 });
    // With the focus in a child, the null focus expected below shows that minimising takes it from
    // the whole window tree.
    SetFocus(field);
    pump();
    Recorder host;
    // Installed once the dialog is up and painted, so the recorded changes start with the
    // minimising.
    user::SetHost(&host);
    clear_log();
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_NE(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), nullptr);
    auto sizes = log({ WM_SIZE });
    // The log covers other windows too, so the single entry also says that the child was not
    // resized.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM(SIZE_MINIMIZED));
    pump();
    // The middle of where the dialog was now shows the desktop colour.
    EXPECT_EQ(screen_pixel(100, 60), GetSysColor(COLOR_BACKGROUND));

    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    pump();
    EXPECT_EQ(window_pixel(hwnd, 100, 12), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(
        host.changes, (std::vector<std::pair<HWND, bool>> { { hwnd, true }, { hwnd, false } }));
    // The log has not been cleared since minimising, so the last WM_SIZE is the one from
    // restoring.
    EXPECT_EQ(log({ WM_SIZE }).back().wParam, WPARAM(SIZE_RESTORED));
}

TEST_F(NonClient, DefaultColoursForControlsThatAskTheirParent)
{
    HWND hwnd = top_level();
    HDC hdc = GetDC(hwnd);
    struct Case {
        UINT message;
        int back;
    };
    const Case cases[] = {
        { WM_CTLCOLORSTATIC, COLOR_3DFACE },
        { WM_CTLCOLORBTN, COLOR_3DFACE },
        { WM_CTLCOLORDLG, COLOR_3DFACE },
        { WM_CTLCOLOREDIT, COLOR_WINDOW },
        { WM_CTLCOLORLISTBOX, COLOR_WINDOW },
    };
    for (const Case& c : cases) {
        // A colour that no row expects. Three rows in turn share COLOR_3DFACE, and without this
        // reset the value left by one would satisfy the next.
        SetBkColor(hdc, RGB(1, 2, 3));
        LRESULT brush = DefWindowProc(hwnd, c.message, reinterpret_cast<WPARAM>(hdc), 0);
        // Compared as a handle: the answer must be the shared system brush itself, not a new brush
        // of the same colour that someone would have to delete.
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(c.back)));
        EXPECT_EQ(GetBkColor(hdc), GetSysColor(c.back));
        EXPECT_EQ(GetTextColor(hdc), GetSysColor(COLOR_WINDOWTEXT));
    }
    ReleaseDC(hwnd, hdc);
}

}
}
