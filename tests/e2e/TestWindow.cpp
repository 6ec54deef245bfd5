// The real window under Xvfb: the same pixels as the headless screen (at scale 1 and 2;
// the desktop's scale has a file of its own), the mouse and keyboard through xdotool,
// the system menu and About box, the close button, the icon and window class the desktop
// goes by, a scale too large for the screen, the caption drag that the desktop performs,
// and the picture left behind when no display is named, the error when a named one
// cannot be opened.
#include "Flows.h"
#include "WindowSession.h"

#include "gdi/Icon.h"
#include "gdi/Png.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace e2e {
namespace {

std::string ClickId(const Json& dump, int id)
{
    return ClickAt(Centre(RectOf(Ctl(dump, id)["rect"])));
}

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// A point of the main dialog's caption left of the close button, right of where the
// About box covers it.
POINT CaptionPoint(const Json& dump)
{
    RECT outer = RectOf(MainDialog(dump)["rect"]), client = RectOf(MainDialog(dump)["client"]);
    return { outer.right - 60, (outer.top + client.top) / 2 };
}

TEST(RealWindow, ShowsTheHeadlessPixelsAndTakesMouseAndKeyboard)
{
    const Json& open = OpeningDump();
    WindowSession window;
    ASSERT_TRUE(window.open());
    EXPECT_TRUE(window.shows(HeadlessPicture("")));

    // Type into the first new-row text, append the row and scroll the list to its end.
    // The wheel turns the window with the focus, as on classic Windows.
    POINT item = CentreOf(open, kNewItem), list = CentreOf(open, kList);
    window.click(item);
    window.key("End");
    window.type("gr\xC3\xBCn");
    window.click(CentreOf(open, kInsert));
    window.click(list);
    for (int i = 0; i < 4; ++i)
        window.click(list, 5);
    std::string steps = ClickAt(item) + "key End\ntype gr\xC3\xBCn\n" + ClickId(open, kInsert)
        + ClickAt(list) + "wheel " + std::to_string(list.x) + " " + std::to_string(list.y)
        + " -4\n";
    Session headless;
    ASSERT_EQ(
        headless
            .run(steps + DumpTo(headless.path("insert.json")) + ShotTo(headless.path("insert.png")))
            .status,
        0);
    gdi::Bitmap inserted = headless.png("insert.png");
    EXPECT_TRUE(window.shows(inserted));
    Json after = headless.json("insert.json");
    const Json& rows = Ctl(after, kList)["rows"];
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back()["texts"], Json::array({ "Itemgr\xC3\xBCn", "Sub1", "Sub2" }));
    // Right of the cell's text "Sub2" and left of the grid line on its last pixel column:
    // the new row's third cell has the background DEF_TEXT, black.
    const Json& columns = Ctl(after, kList)["columns"];
    RECT row = RectOf(rows.back()["rect"]);
    int x = row.left + columns[0]["width"].get<int>() + columns[1]["width"].get<int>()
        + columns[2]["width"].get<int>() - 4;
    EXPECT_EQ(window.pixels().pixel(x, (row.top + row.bottom) / 2), 0x000000u);

    // Alt+Space opens the system menu; its last item opens the About box; Esc closes it.
    window.key("alt+space");
    window.key("Up Return");
    EXPECT_TRUE(window.shows(HeadlessPicture(steps + "key alt+space\nkey Up\nkey Return\n")));
    window.key("Escape");
    EXPECT_TRUE(window.shows(inserted));

    // The close button in the caption ends the program with status 0.
    RECT outer = RectOf(MainDialog(open)["rect"]), client = RectOf(MainDialog(open)["client"]);
    window.click({ outer.right - (client.left - outer.left) - 9, (outer.top + client.top) / 2 });
    EXPECT_EQ(window.wait_for_exit(), 0) << "the close button did not end the program";
}

// Each pixel as 2 x 2, unfiltered, and the mouse's window pixels divided by two.
TEST(RealWindow, ScaleTwoShowsEachPixelAsTwoByTwo)
{
    const Json& open = OpeningDump();
    WindowSession window(
        { .display = { .width = 2048, .height = 1536 }, .arguments = { "--scale", "2" } });
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.rect().right - window.rect().left, 2 * MainDialog(open)["rect"][2].get<int>());
    EXPECT_TRUE(window.shows(HeadlessPicture("")));
    window.click(CentreOf(open, kInsert));
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickId(open, kInsert))));
    window.click(CentreOf(open, kList), 5);
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickId(open, kInsert) + WheelOver(kList, -1))));
}

// The desktop shows the main window's big icon (WM_GETICON): group 128's 32 x 32 image,
// transparent where its mask is set.
TEST(RealWindow, TheDesktopShowsTheProgramsIcon)
{
    auto ico_path = std::filesystem::path(PRISMROW_SOURCE_DIR) / "res/Prismrow.ico";
    std::ifstream in(ico_path, std::ios::binary);
    std::vector<uint8_t> ico(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const gdi::Icon* icon = gdi::IconFromHandle(gdi::CreateIconFromIcoFile(ico, 32, 32));
    ASSERT_NE(icon, nullptr) << ico_path;

    WindowSession window;
    ASSERT_TRUE(window.open());
    std::vector<unsigned long> property = window.x().cardinals(window.xid(), "_NET_WM_ICON");
    ASSERT_EQ(property.size(), 2u + 32 * 32);
    EXPECT_EQ(property[0], 32u);
    EXPECT_EQ(property[1], 32u);
    int transparent = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        uint32_t bgr = icon->color.pixels[i];
        uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        uint32_t argb = static_cast<uint32_t>(property[2 + i]);
        if (icon->mask[i]) {
            ++transparent;
            EXPECT_EQ(argb >> 24, 0u) << "pixel " << i;
        } else {
            EXPECT_EQ(argb, 0xFF000000u | rgb) << "pixel " << i;
        }
    }
    EXPECT_GT(transparent, 0) << "the icon's mask was lost";
}

// Desktops find the window's entry, prismrow.desktop, by its WM_CLASS: the program sets
// it itself, so a binary under another name keeps it.
TEST(RealWindow, TheWindowClassIsTheDesktopEntrysStartupWMClass)
{
    std::ifstream entry(std::filesystem::path(PRISMROW_SOURCE_DIR) / "data/prismrow.desktop");
    std::string line, startup_class;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0)
            startup_class = line.substr(line.find('=') + 1);
    ASSERT_FALSE(startup_class.empty()) << "the desktop entry has no StartupWMClass";

    WindowSession folder; // its scratch folder holds the copy, with the desktop module
    std::string renamed = folder.path("renamed-program");
    std::filesystem::copy_file(PRISMROW_BINARY, renamed);
    std::filesystem::path module
        = std::filesystem::path(PRISMROW_BINARY).parent_path() / "prismrow-desktop.so";
    std::filesystem::copy_file(module, folder.path(module.filename().string()));
    std::filesystem::permissions(
        renamed, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    WindowSession::Options options;
    options.binary = renamed;
    WindowSession window(options);
    ASSERT_TRUE(window.open());
    auto [name, window_class] = window.x().window_class(window.xid());
    EXPECT_EQ(window_class, startup_class);
    EXPECT_EQ(name, startup_class);
}

// A scale at which the window would leave the screen is reduced to the largest that
// fits, with one line saying so; one that fits is taken as asked.
TEST(RealWindow, AScaleTooLargeForTheScreenIsReducedWithOneLine)
{
    RECT main = RectOf(MainDialog(OpeningDump())["rect"]);
    const int width = main.right - main.left, height = main.bottom - main.top;
    struct Case {
        std::vector<std::string> arguments;
        int asked;
        XvfbDisplay::Options screen;
    };
    for (const Case& c : { Case { { "--scale", "4" }, 4, { .width = 1280, .height = 1024 } },
             Case { { "--scale=3" }, 3, { .width = 2048, .height = 1536 } },
             Case { { "--scale=8" }, 8, { .width = 1024, .height = 768 } } }) {
        SCOPED_TRACE(c.arguments[0] + " on " + std::to_string(c.screen.width));
        const int fits = std::max(1, std::min(c.screen.width / width, c.screen.height / height));
        const int scale = std::min(c.asked, fits);
        WindowSession window({ .display = c.screen, .arguments = c.arguments });
        ASSERT_TRUE(window.open());
        EXPECT_EQ(window.rect().right - window.rect().left, scale * width);
        EXPECT_EQ(window.rect().bottom - window.rect().top, scale * height);
        std::string said = "prismrow: --scale " + std::to_string(c.asked)
            + " does not fit the screen (" + std::to_string(c.screen.width) + "x"
            + std::to_string(c.screen.height) + "); using " + std::to_string(scale) + "\n";
        EXPECT_EQ(window.err().find(said) != std::string::npos, scale != c.asked) << said;
        EXPECT_EQ(window.err().find("does not fit"), window.err().rfind("does not fit"));
    }
}

// A press on the main window's caption asks the desktop to move the window (no window
// manager runs here, so the test receives the request). Presses elsewhere, on a disabled
// main window and while a menu is open stay the window system's.
TEST(RealWindow, ACaptionPressAsksTheDesktopToMoveTheWindow)
{
    const Json& open = OpeningDump();
    POINT caption = CaptionPoint(open);
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.x().watch_window_manager_requests();

    // The system menu is open: the press closes it, as in the window system.
    window.key("alt+space");
    window.click(caption);
    EXPECT_TRUE(window.shows(HeadlessPicture("key alt+space\n" + ClickAt(caption))));
    // The About box has disabled the main window: its caption does not move.
    window.key("alt+space");
    window.key("Up Return");
    window.click(caption);
    std::string about = "key alt+space\n" + ClickAt(caption) + "key alt+space\nkey Up\nkey Return\n"
        + ClickAt(caption);
    EXPECT_TRUE(window.shows(HeadlessPicture(about)));
    window.key("Escape");
    // A press in the client area is a click.
    window.click(CentreOf(open, kInsert));
    EXPECT_TRUE(window.shows(HeadlessPicture(about + "key Escape\n" + ClickId(open, kInsert))));

    // Now the caption: the press goes to the desktop, at the screen point pressed. The
    // point differs from the earlier ones, so a request for one of them would show.
    POINT drag { caption.x - 30, caption.y };
    window.move_to(drag);
    window.xdotool({ "mousedown", "1" });
    auto request = window.x().wait_for_request("_NET_WM_MOVERESIZE", 10);
    window.xdotool({ "mouseup", "1" });
    ASSERT_TRUE(request.has_value()) << "no move request";
    EXPECT_EQ(request->window, window.xid());
    EXPECT_EQ(request->data[0], window.rect().left + drag.x);
    EXPECT_EQ(request->data[1], window.rect().top + drag.y);
    EXPECT_EQ(request->data[2], 8) << "_NET_WM_MOVERESIZE_MOVE";
    EXPECT_EQ(request->data[3], 1) << "button 1";

    // The dialog goes on working after it.
    window.click(CentreOf(open, kInsert));
    EXPECT_TRUE(window.shows(
        HeadlessPicture(about + "key Escape\n" + ClickId(open, kInsert) + ClickId(open, kInsert))));
}

// A frame uploads only what changed: paint laid over the window by someone else stays
// outside the field that was typed into. An exposure shows the whole frame again.
TEST(RealWindow, OnlyWhatChangedIsUploadedAndAnExposureRedrawsAll)
{
    constexpr uint32_t kMagenta = 0xFF00FF;
    const Json& open = OpeningDump();
    RECT field = RectOf(Ctl(open, kNewItem)["rect"]);
    std::string steps = ClickAt(Centre(field)) + "key End\n";
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(Centre(field));
    window.key("End");
    ASSERT_TRUE(window.shows(HeadlessPicture(steps)));
    RECT all { 0, 0, window.rect().right - window.rect().left,
        window.rect().bottom - window.rect().top };
    window.x().fill(window.xid(), all, kMagenta);
    ASSERT_TRUE(
        WaitFor([&] { return window.pixels().pixel(all.right / 2, all.bottom / 2) == kMagenta; }));

    // The caret blinks on its own, uploading its pixels: either phase of it is right,
    // before the typing and after it.
    gdi::Bitmap before = HeadlessPicture(steps),
                before_blink = HeadlessPicture(steps + "wait 530\n");
    gdi::Bitmap typed = HeadlessPicture(steps + "type z\n");
    gdi::Bitmap typed_blink = HeadlessPicture(steps + "type z\nwait 530\n");
    window.type("z");
    gdi::Bitmap shown;
    auto uploaded_in_field = [&] {
        shown = window.pixels();
        for (int y = field.top; y < field.bottom; ++y)
            for (int x = field.left; x < field.right; ++x) {
                uint32_t p = shown.pixel(x, y);
                if (p != kMagenta && p != before.pixel(x, y) && p != before_blink.pixel(x, y))
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(WaitFor(uploaded_in_field)) << "typing showed nothing";
    int kept = 0, wrong = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            bool in_field
                = x >= field.left && x < field.right && y >= field.top && y < field.bottom;
            if (!in_field)
                kept += shown.pixel(x, y) == kMagenta;
            else if (shown.pixel(x, y) != kMagenta && shown.pixel(x, y) != typed.pixel(x, y)
                && shown.pixel(x, y) != typed_blink.pixel(x, y))
                ++wrong;
        }
    int outside
        = shown.width * shown.height - (field.right - field.left) * (field.bottom - field.top);
    EXPECT_EQ(kept, outside) << "pixels outside the field were uploaded again";
    EXPECT_EQ(wrong, 0);

    RECT middle = window.rect();
    window.x().cover(
        { middle.left + 100, middle.top + 100, middle.right - 100, middle.bottom - 100 });
    EXPECT_TRUE(window.shows(typed));
}

// With no display named, the opening screen goes to the --screenshot file or else
// prismrow.png in the current folder, status 0. A display that is named but cannot be
// opened (X11's or Wayland's) is an error in the program's words, status 1, and nothing
// is written. The file nobody asked for is never written through a symbolic link.
TEST(RealWindow, WithoutADisplayTheOpeningScreenGoesToAPicture)
{
    gdi::Bitmap opening = HeadlessPicture("");
    struct Case {
        std::optional<std::string> display, wayland;
        std::vector<std::string> options;
        int status;
        const char* picture; // nullptr: none written
        const char* says;
    } cases[] = {
        { std::nullopt, std::nullopt, {}, 0, "prismrow.png",
            "cannot open a window (neither DISPLAY nor WAYLAND_DISPLAY is set); the opening "
            "screen goes to prismrow.png\n" },
        { std::nullopt, std::nullopt, { "--screenshot", "asked.png" }, 0, "asked.png",
            "the opening screen goes to asked.png\n" },
        { ":64999", std::nullopt, {}, 1, nullptr,
            "prismrow: cannot connect to the X display :64999: no such display\n" },
        { ":64999", std::nullopt, { "--screenshot", "asked.png" }, 1, nullptr,
            "prismrow: cannot connect to the X display :64999: no such display\n" },
        { std::nullopt, "prismrow-none", {}, 1, nullptr,
            "prismrow: cannot connect to the Wayland display prismrow-none: no such display\n" },
        { ":64999", "prismrow-none", {}, 1, nullptr,
            "prismrow: cannot connect to the X display :64999: no such display; cannot connect "
            "to the Wayland display prismrow-none: no such display\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.value_or("no DISPLAY") + " " + c.wayland.value_or("no Wayland")
            + (c.options.empty() ? "" : " " + c.options[1]));
        Session scratch;
        ChildProcess::Setup setup;
        setup.directory = scratch.path("");
        setup.err = scratch.path("err");
        setup.environment = { { "DISPLAY", c.display }, { "WAYLAND_DISPLAY", c.wayland },
            { "XDG_RUNTIME_DIR", scratch.path("") }, { "SDL_VIDEODRIVER", std::nullopt } };
        std::vector<std::string> argv = { PRISMROW_BINARY };
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        ChildProcess program(argv, setup);
        ASSERT_TRUE(program.wait_for_exit(60));
        EXPECT_EQ(program.status(), c.status);
        std::string err = test::read_file(scratch.path("err"));
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
        EXPECT_EQ(err.find("x11 not available"), std::string::npos) << err;
        for (const char* file : { "prismrow.png", "asked.png" }) {
            bool expected = c.picture && std::string(c.picture) == file;
            EXPECT_EQ(std::filesystem::exists(scratch.path(file)), expected) << file;
        }
        if (c.picture) {
            auto picture = gdi::ReadPng(scratch.path(c.picture));
            ASSERT_TRUE(picture.has_value());
            EXPECT_TRUE(SamePixels(*picture, opening));
        }
    }

    Session scratch;
    std::ofstream(scratch.path("target")) << "keep";
    std::filesystem::create_symlink(scratch.path("target"), scratch.path("prismrow.png"));
    ChildProcess::Setup setup;
    setup.directory = scratch.path("");
    setup.err = scratch.path("err");
    setup.environment = { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt } };
    ChildProcess program({ PRISMROW_BINARY }, setup);
    ASSERT_TRUE(program.wait_for_exit(60));
    EXPECT_EQ(program.status(), 1);
    EXPECT_NE(test::read_file(scratch.path("err"))
                  .find("cannot write the screenshot prismrow.png: it is a symbolic link"),
        std::string::npos)
        << test::read_file(scratch.path("err"));
    EXPECT_EQ(test::read_file(scratch.path("target")), "keep");
}

}
}
