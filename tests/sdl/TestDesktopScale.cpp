// The desktop's scale from its sources: which texts are scales and resolutions, the
// rounding, the monitor's size, the XSETTINGS wire format (both byte orders, each type of
// setting, every truncation), and the order in which the sources are asked.
#include "host/sdl/internal/DesktopScale.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using host::ChooseScale;
using host::ScaleSources;

TEST(DesktopScale, OnlyWholePositiveNumbersAreScales)
{
    EXPECT_EQ(host::WholeScale("2"), 2);
    EXPECT_EQ(host::WholeScale("1"), 1);
    EXPECT_EQ(host::WholeScale("2000000000"), 2000000000);
    for (const char* bad :
        { "abc", "0", "-2", "1e9", "1.5", "", " 2", "2 ", "2x", "99999999999999999999" })
        EXPECT_EQ(host::WholeScale(bad), std::nullopt) << "'" << bad << "'";
    EXPECT_EQ(host::WholeScale(nullptr), std::nullopt);
}

TEST(DesktopScale, ResolutionsArePositiveFiniteNumbers)
{
    EXPECT_EQ(host::ResolutionFrom("144"), 144.0);
    EXPECT_EQ(host::ResolutionFrom("120.5"), 120.5);
    EXPECT_EQ(host::ResolutionFrom("96 "), 96.0) << "trailing blanks, as resource files have";
    for (const char* bad : { "", "abc", "0", "-96", "inf", "nan", "96dpi", "1e999" })
        EXPECT_EQ(host::ResolutionFrom(bad), std::nullopt) << "'" << bad << "'";
}

// Against 96 dpi, to the nearest whole scale, halves up: 150 % gives 2, 250 % gives 3.
TEST(DesktopScale, AResolutionRoundsToTheNearestWholeScaleHalvesUp)
{
    const std::pair<double, int> cases[] = { { 96, 1 }, { 120, 1 }, { 143.9, 1 }, { 144, 2 },
        { 192, 2 }, { 239.9, 2 }, { 240, 3 }, { 288, 3 }, { 10, 1 }, { 1e300, 1000000 } };
    for (auto [dpi, scale] : cases)
        EXPECT_EQ(host::ScaleFromDpi(dpi), scale) << dpi << " dpi";
}

TEST(DesktopScale, AMonitorsResolutionFromItsSize)
{
    EXPECT_NEAR(*host::MonitorDpi(3840, 2160, 600, 340), 162.56, 0.01);
    EXPECT_NEAR(*host::MonitorDpi(1920, 1080, 508, 286), 96.0, 0.01);
    EXPECT_EQ(host::MonitorDpi(1920, 1080, 0, 0), std::nullopt) << "no size reported";
    EXPECT_EQ(host::MonitorDpi(3840, 2160, 160, 90), std::nullopt) << "an aspect ratio";
    EXPECT_EQ(host::MonitorDpi(1920, 1200, 160, 100), std::nullopt) << "an aspect ratio";
    EXPECT_EQ(host::MonitorDpi(0, 0, 600, 340), std::nullopt);
}

// An XSETTINGS property as a settings daemon writes it.
struct Setting {
    std::string name;
    std::variant<int32_t, std::string, std::vector<uint16_t>> value;
};

std::vector<uint8_t> Property(const std::vector<Setting>& settings, bool msb_first)
{
    std::vector<uint8_t> bytes = { uint8_t(msb_first), 0, 0, 0 };
    auto number = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(uint8_t(value >> (8 * (msb_first ? size - 1 - i : i))));
    };
    auto text = [&](const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.resize((bytes.size() + 3) & ~size_t(3));
    };
    number(7, 4); // serial
    number(uint32_t(settings.size()), 4);
    for (const Setting& setting : settings) {
        bytes.push_back(uint8_t(setting.value.index())); // 0 integer, 1 string, 2 colour
        bytes.push_back(0);
        number(uint32_t(setting.name.size()), 2);
        text(setting.name);
        number(0, 4); // last change
        if (auto* i = std::get_if<int32_t>(&setting.value)) {
            number(uint32_t(*i), 4);
        } else if (auto* s = std::get_if<std::string>(&setting.value)) {
            number(uint32_t(s->size()), 4);
            text(*s);
        } else {
            for (uint16_t channel : std::get<std::vector<uint16_t>>(setting.value))
                number(channel, 2);
        }
    }
    return bytes;
}

const std::vector<Setting> kDesktop = {
    { "Net/ThemeName", std::string("Adwaita") },
    { "Gtk/CursorThemeSize", 24 },
    { "Gdk/WindowScalingFactor", 2 },
    { "Gtk/ColorScheme", std::vector<uint16_t> { 0xFFFF, 0, 0, 0xFFFF } },
    { "Xft/DPI", 144 * 1024 },
};

TEST(DesktopScale, XSettingsGiveTheScalingFactorAndTheResolutionInEitherByteOrder)
{
    for (bool msb_first : { false, true }) {
        std::vector<uint8_t> bytes = Property(kDesktop, msb_first);
        host::XSettingsScale scale = host::ParseXSettings(bytes.data(), bytes.size());
        EXPECT_EQ(scale.window_scaling_factor, 2);
        EXPECT_EQ(scale.dpi, 144.0);
    }
    std::vector<uint8_t> none = Property({ { "Net/ThemeName", std::string("x") } }, false);
    host::XSettingsScale scale = host::ParseXSettings(none.data(), none.size());
    EXPECT_EQ(scale.window_scaling_factor, std::nullopt);
    EXPECT_EQ(scale.dpi, std::nullopt);
}

// A property cut short anywhere, or with a bad byte order, type or length, says nothing.
TEST(DesktopScale, ATruncatedOrMalformedXSettingsPropertyIsIgnored)
{
    std::vector<uint8_t> whole = Property(kDesktop, false);
    for (size_t size = 0; size < whole.size(); ++size) {
        host::XSettingsScale scale = host::ParseXSettings(whole.data(), size);
        EXPECT_EQ(scale.window_scaling_factor, std::nullopt) << size << " bytes";
        EXPECT_EQ(scale.dpi, std::nullopt) << size << " bytes";
    }
    std::vector<uint8_t> order = whole, type = whole, length = whole, count = whole;
    order[0] = 2;
    type[12] = 3; // the first setting's type
    length[14] = 0xFF; // its name's length
    count[8] = 6; // one setting more than there is
    for (const auto& bad : { order, type, length, count }) {
        host::XSettingsScale scale = host::ParseXSettings(bad.data(), bad.size());
        EXPECT_EQ(scale.window_scaling_factor, std::nullopt);
        EXPECT_EQ(scale.dpi, std::nullopt);
    }
    EXPECT_EQ(host::ParseXSettings(nullptr, 0).dpi, std::nullopt);
    // Values that are no scale or resolution are left out.
    std::vector<uint8_t> zero
        = Property({ { "Gdk/WindowScalingFactor", 0 }, { "Xft/DPI", -1 } }, false);
    host::XSettingsScale scale = host::ParseXSettings(zero.data(), zero.size());
    EXPECT_EQ(scale.window_scaling_factor, std::nullopt);
    EXPECT_EQ(scale.dpi, std::nullopt);
}

// The first source that gives a value decides; a variable that is no scale is passed over.
TEST(DesktopScale, TheSourcesAreAskedInTheirOrder)
{
    ScaleSources all;
    all.option = 4;
    all.gdk_scale = "3";
    all.qt_scale_factor = "5";
    all.xsettings_scale = 6;
    all.xsettings_dpi = 96 * 7;
    all.resource_dpi = 96 * 8;
    all.monitor_dpi = 96 * 9;
    all.output_scale = 10;
    std::vector<int> chosen;
    ScaleSources s = all;
    chosen.push_back(ChooseScale(s));
    s.option = 0;
    chosen.push_back(ChooseScale(s));
    s.gdk_scale = "abc";
    chosen.push_back(ChooseScale(s));
    s.qt_scale_factor = nullptr;
    chosen.push_back(ChooseScale(s));
    s.xsettings_scale.reset();
    chosen.push_back(ChooseScale(s));
    s.xsettings_dpi.reset();
    chosen.push_back(ChooseScale(s));
    s.resource_dpi.reset();
    chosen.push_back(ChooseScale(s));
    s.monitor_dpi.reset();
    chosen.push_back(ChooseScale(s));
    s.output_scale.reset();
    chosen.push_back(ChooseScale(s));
    EXPECT_EQ(chosen, (std::vector<int> { 4, 3, 5, 6, 7, 8, 9, 10, 1 }));
    // A desktop that says 96 dpi says scale 1, whatever the monitor.
    ScaleSources plain;
    plain.resource_dpi = 96;
    plain.monitor_dpi = 192;
    EXPECT_EQ(ChooseScale(plain), 1);
}

}
