// The desktop's scale, from every place desktops put it, in the order they are asked:
// the --scale option; GDK_SCALE and QT_SCALE_FACTOR; the XSETTINGS manager's
// Gdk/WindowScalingFactor and Xft/DPI; the Xft.dpi resource; the monitor's physical
// size; a Wayland output's scale. The first that gives a value decides. A resolution
// becomes the nearest whole scale against 96 dpi, halves up (144 dpi gives 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

struct ScaleSources {
    int option = 0; // --scale, 0 when not given
    const char* gdk_scale = nullptr; // the environment's texts, null when unset
    const char* qt_scale_factor = nullptr;
    std::optional<int> xsettings_scale; // Gdk/WindowScalingFactor
    std::optional<double> xsettings_dpi; // Xft/DPI, in dots per inch
    std::optional<double> resource_dpi; // the Xft.dpi resource
    std::optional<double> monitor_dpi; // from the monitor's size in millimetres
    std::optional<int> output_scale; // a Wayland output's
};

// The scale the sources give, at least 1; fitting it to the monitor is the window's.
int ChooseScale(const ScaleSources&);

// A whole positive number as the scale variables give it (GDK_SCALE=2); nothing for
// anything else ("abc", "0", "-2", "1e9", "1.5").
std::optional<int> WholeScale(const char* text);
// A resolution as Xft.dpi gives it ("144", "120.5"); nothing unless positive and finite.
std::optional<double> ResolutionFrom(std::string_view text);
// The nearest whole scale to a resolution, halves up, at least 1.
int ScaleFromDpi(double dpi);
// The resolution of a monitor of `pixels` across `millimetres`; nothing when the size
// is not one: unknown (0), or an aspect ratio (16 x 9 or 16 x 10 cm, as some
// televisions and projectors report instead).
std::optional<double> MonitorDpi(int pixels_wide, int pixels_high, int mm_wide, int mm_high);

// What an XSETTINGS manager's _XSETTINGS_SETTINGS property says about the scale; nothing
// of it when the property is truncated or malformed.
struct XSettingsScale {
    std::optional<int> window_scaling_factor; // Gdk/WindowScalingFactor
    std::optional<double> dpi; // Xft/DPI, which the property holds in 1024ths
};
XSettingsScale ParseXSettings(const uint8_t* data, size_t size);

}
