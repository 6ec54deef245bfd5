// The desktop's scale under Xvfb, from each place desktops put it, in their order:
// --scale, GDK_SCALE and QT_SCALE_FACTOR, the XSETTINGS manager, the Xft.dpi resource,
// the monitor's physical size; a resolution rounds to the nearest whole scale, halves
// up, and the window never grows beyond the screen. Values that are no scale are passed
// over for the next source.
#include "Flows.h"
#include "WindowSession.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// An XSETTINGS property (least significant byte first) of integer settings.
std::vector<uint8_t> XSettings(const std::vector<std::pair<std::string, int32_t>>& settings)
{
    std::vector<uint8_t> bytes;
    // Appends the value with its lowest byte first, whatever the byte order of the machine: 144 *
    // 1024 is 0x24000 and becomes 00 40 02 00.
    auto card32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    };
    // The first byte, 0, declares the least significant byte first, which card32 must match; the
    // other three are padding.
    bytes = { 0, 0, 0, 0 };
    card32(1); // serial
    card32(uint32_t(settings.size()));
    for (const auto& [name, value] : settings) {
        // Type 0 marks an integer setting, followed by an unused byte and the name's length in 16
        // bits, low byte first. The length counts the name without its padding.
        bytes.insert(bytes.end(), { 0, 0, uint8_t(name.size()), uint8_t(name.size() >> 8) });
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Zeros fill up to a multiple of four. Rounding the whole buffer works because the header
        // is 12 bytes and each setting ends on such a multiple: with "Xft/DPI" first, 12 + 4 + 7 =
        // 23 becomes 24.
        bytes.resize((bytes.size() + 3) & ~size_t(3));
        card32(0); // last change
        card32(uint32_t(value));
    }
    return bytes;
}

// One desktop and the whole scale expected on it. The defaults leave a source unset, so a case
// names only what it sets.
struct Case {
    const char* name;
    int scale;
    // Has room for the window at scale 3, which some cases expect; on 1024 x 768 the same 288 dpi
    // must come down to 1.
    XvfbDisplay::Options screen = { .width = 2048, .height = 1536 };
    const char* resource_dpi = nullptr;
    std::vector<uint8_t> xsettings = {};
    // Millimetres; a width of 0 leaves the monitor's size alone.
    std::pair<int, int> monitor_mm = { 0, 0 };
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
    std::vector<std::string> arguments = {};
};

// Each case runs the program anew in its own session. A failed ASSERT ends the whole test, so the
// cases after it do not run; a failed EXPECT lets them go on.
TEST(RealWindowScale, EachSourceOfTheDesktopsScaleInItsOrder)
{
    const std::vector<uint8_t> scaling_2 = XSettings({ { "Gdk/WindowScalingFactor", 2 } });
    const std::vector<uint8_t> scaling_1 = XSettings({ { "Gdk/WindowScalingFactor", 1 } });
    // XSETTINGS gives Xft/DPI in 1024ths of a dot per inch.
    const std::vector<uint8_t> dpi_144 = XSettings({ { "Xft/DPI", 144 * 1024 } });
    std::vector<uint8_t> truncated = scaling_2;
    // 48 bytes become 46: the header still announces one setting, but its value is cut in half.
    truncated.resize(truncated.size() - 2);
    // Scale 1 is 96 dpi, so 120 / 96 = 1.25 gives 1 and 144 / 96 = 1.5 gives 2. The 600 mm monitor
    // has 3840 / 600 * 25.4, about 163 dpi, or 1.69, hence 2. Taken as a size, 160 x 90 mm would
    // mean about 325 dpi and scale 3; 1 is expected.
    const Case cases[] = {
        { .name = "nothing set", .scale = 1 },
        { .name = "Xft.dpi 96", .scale = 1, .resource_dpi = "96" },
        { .name = "Xft.dpi 120 (125 %)", .scale = 1, .resource_dpi = "120" },
        { .name = "Xft.dpi 144 (150 %, halves up)", .scale = 2, .resource_dpi = "144" },
        { .name = "Xft.dpi 192", .scale = 2, .resource_dpi = "192" },
        { .name = "Xft.dpi 288", .scale = 3, .resource_dpi = "288" },
        { .name = "Xft.dpi 288 on a small screen",
            .scale = 1,
            .screen = { .width = 1024, .height = 768 },
            .resource_dpi = "288" },
        { .name = "Xft.dpi not a number", .scale = 1, .resource_dpi = "lots" },
        { .name = "Xvfb -dpi 192: the screen's size",
            .scale = 2,
            .screen = { .width = 2048, .height = 1536, .dpi = 192 } },
        { .name = "a 3840 x 2160 monitor 600 mm wide",
            .scale = 2,
            .screen = { .width = 3840, .height = 2160 },
            .monitor_mm = { 600, 340 } },
        { .name = "a monitor that reports its aspect ratio",
            .scale = 1,
            .monitor_mm = { 160, 90 } },
        { .name = "XSETTINGS Gdk/WindowScalingFactor 2", .scale = 2, .xsettings = scaling_2 },
        { .name = "XSETTINGS Xft/DPI 144", .scale = 2, .xsettings = dpi_144 },
        { .name = "XSETTINGS before Xft.dpi",
            .scale = 1,
            .resource_dpi = "192",
            .xsettings = scaling_1 },
        { .name = "XSETTINGS truncated",
            .scale = 2,
            .resource_dpi = "192",
            .xsettings = truncated },
        { .name = "GDK_SCALE 2", .scale = 2, .environment = { { "GDK_SCALE", "2" } } },
        { .name = "GDK_SCALE before XSETTINGS",
            .scale = 1,
            .xsettings = scaling_2,
            .environment = { { "GDK_SCALE", "1" } } },
        { .name = "QT_SCALE_FACTOR 3", .scale = 3, .environment = { { "QT_SCALE_FACTOR", "3" } } },
        { .name = "GDK_SCALE before QT_SCALE_FACTOR",
            .scale = 2,
            .environment = { { "GDK_SCALE", "2" }, { "QT_SCALE_FACTOR", "3" } } },
        { .name = "GDK_SCALE far beyond the screen",
            .scale = 3,
            .environment = { { "GDK_SCALE", "2000000000" } } },
        { .name = "--scale before everything",
            .scale = 1,
            .resource_dpi = "288",
            .environment = { { "GDK_SCALE", "2" } },
            .arguments = { "--scale", "1" } },
    };
    // Not whole positive numbers: passed over for Xft.dpi.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Both variables get the bad value, so neither can stand in for the other. The expected 2 can
    // then come only from Xft.dpi: reading just the leading 1 of "1e9" or "1.5" would give 1.
    for (const char* bad : { "abc", "0", "-2", "1e9", "1.5", "" })
        all.push_back({ .name = "GDK_SCALE and QT_SCALE_FACTOR no scale",
            .scale = 2,
            .resource_dpi = "192",
            .environment = { { "GDK_SCALE", bad }, { "QT_SCALE_FACTOR", bad } } });

    RECT main = RectOf(MainDialog(OpeningDump())["rect"]);
    const gdi::Bitmap opening = HeadlessPicture("");
    for (const Case& c : all) {
        // The bad values share one case name, so the first variable's value is added to tell them
        // apart.
        SCOPED_TRACE(c.name + std::string(c.environment.empty() ? "" : " ")
            + (c.environment.empty() ? "" : c.environment[0].second.value_or("")));
        WindowSession window(
            { .display = c.screen, .arguments = c.arguments, .environment = c.environment });
        // The resource, settings and monitor size below are written to the server, so it must be
        // reachable before open(), and they must be in place by then for the program to find them
        // as it starts.
        ASSERT_TRUE(window.x().connected());
        if (c.resource_dpi)
            window.x().set_resources(std::string("Xft.dpi:\t") + c.resource_dpi + "\n");
        if (!c.xsettings.empty())
            window.x().set_xsettings(c.xsettings);
        if (c.monitor_mm.first)
            window.x().set_monitor_size(c.monitor_mm.first, c.monitor_mm.second);
        ASSERT_TRUE(window.open());
        EXPECT_EQ(window.rect().right - window.rect().left, c.scale * (main.right - main.left));
        EXPECT_EQ(window.rect().bottom - window.rect().top, c.scale * (main.bottom - main.top));
        // The right size alone could hide a wrong picture, so the pixels must also match the
        // headless opening picture enlarged by the scale.
        EXPECT_TRUE(SamePixels(window.pixels(), Scaled(opening, c.scale)));
        EXPECT_EQ(window.err().find("does not fit"), std::string::npos)
            << "only a --scale asked for is reported";
        EXPECT_EQ(window.program().running(), true);
    }
}

}
}
