/*
 * Works out a whole-number display scale from hints that may be missing or malformed. ChooseScale
 * ranks them: an explicit option, two scale variables, the XSETTINGS scale, dpi values, then the
 * output's own scale, with 1 when there is none. The parsers turn raw text, monitor sizes and
 * settings bytes into such values and give an empty result for input they cannot use, which lets a
 * lower-ranked source decide.
 */
#include "host/sdl/internal/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace host {

namespace {

constexpr double kBaseDpi = 96;

// The XSETTINGS wire format: a header, then settings of three types, each field padded
// to four bytes, in the byte order the header names.
class XSettingsReader {
public:
    // The bytes are borrowed, and text() hands out views into them, so they must outlive both the
    // reader and those views.
    XSettingsReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // Must be called before card16 and card32, which follow m_msb_first. The order byte and three
    // skipped ones make up a four-byte field.
    bool byte_order()
    {
        uint8_t order = 0;
        if (!card8(order) || order > 1)
            return false;
        m_msb_first = order == 1;
        return skip(3);
    }
    bool card8(uint8_t& value)
    {
        if (m_size - m_at < 1)
            return false;
        value = m_data[m_at++];
        return true;
    }
    bool card16(uint16_t& value)
    {
        if (m_size - m_at < 2)
            return false;
        const uint8_t* p = m_data + m_at;
        value = m_msb_first ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
        m_at += 2;
        return true;
    }
    bool card32(uint32_t& value)
    {
        if (m_size - m_at < 4)
            return false;
        const uint8_t* p = m_data + m_at;
        value = m_msb_first
            ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
            : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        m_at += 4;
        return true;
    }
    // `length` bytes and the padding after them.
    bool text(size_t length, std::string_view& value)
    {
        // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8. Near the top of size_t the
        // sum wraps to less than `length`, which the next test refuses.
        size_t padded = (length + 3) & ~size_t(3);
        if (padded < length || m_size - m_at < padded)
            return false;
        value = { reinterpret_cast<const char*>(m_data + m_at), length };
        m_at += padded;
        return true;
    }
    bool skip(size_t bytes)
    {
        if (m_size - m_at < bytes)
            return false;
        m_at += bytes;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    // Never passes m_size, as each reader checks what is left before it advances; so m_size - m_at
    // cannot wrap.
    size_t m_at = 0;
    bool m_msb_first = false;
};

enum XSettingType : uint8_t { kInteger = 0, kString = 1, kColor = 2 };

}

std::optional<int> WholeScale(const char* text)
{
    if (!text || !*text)
        return std::nullopt;
    const char* end = text + std::strlen(text);
    int value = 0;
    // The whole text must be the number: "2" gives 2, while "1.5" stops at the point and is
    // refused.
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || value < 1)
        return std::nullopt;
    return value;
}

std::optional<double> ResolutionFrom(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double dpi = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(dpi) || dpi <= 0)
        return std::nullopt;
    return dpi;
}

int ScaleFromDpi(double dpi)
{
    // Bounded only so that it stays a number; fitting the monitor bounds it for real.
    return int(std::clamp(std::floor(dpi / kBaseDpi + 0.5), 1.0, 1e6));
}

std::optional<double> MonitorDpi(int pixels_wide, int pixels_high, int mm_wide, int mm_high)
{
    // 160 by 90 and 160 by 100 are the proportions 16:9 and 16:10 given in place of a size, so no
    // dpi can be had from them.
    bool aspect_ratio = mm_wide == 160 && (mm_high == 90 || mm_high == 100);
    if (pixels_wide <= 0 || pixels_high <= 0 || mm_wide <= 0 || mm_high <= 0 || aspect_ratio)
        return std::nullopt;
    // 1920 pixels over 508 mm (20 inches) give 96 dpi.
    return pixels_wide * 25.4 / mm_wide;
}

XSettingsScale ParseXSettings(const uint8_t* data, size_t size)
{
    XSettingsReader in(data, size);
    XSettingsScale found;
    uint32_t serial = 0, count = 0;
    if (!data || !in.byte_order() || !in.card32(serial) || !in.card32(count))
        return {};
    // The count comes from the data, but each round takes bytes or returns, so a count that is too
    // large ends with the data. A setting cut short discards those found before it as well.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0, unused = 0;
        uint16_t name_length = 0;
        std::string_view name;
        uint32_t last_change = 0;
        if (!in.card8(type) || !in.card8(unused) || !in.card16(name_length)
            || !in.text(name_length, name) || !in.card32(last_change))
            return {};
        if (type == kInteger) {
            uint32_t bits = 0;
            if (!in.card32(bits))
                return {};
            // Signed, so that the tests below pass over negative values. Xft/DPI counts in
            // 1024ths: 147456 gives 144 dpi.
            auto value = static_cast<int32_t>(bits);
            if (name == "Gdk/WindowScalingFactor" && value >= 1)
                found.window_scaling_factor = value;
            else if (name == "Xft/DPI" && value > 0)
                found.dpi = value / 1024.0;
        } else if (type == kString) {
            // The string is not used, but it has to be read to reach the next setting.
            uint32_t length = 0;
            std::string_view value;
            if (!in.card32(length) || !in.text(length, value))
                return {};
        } else if (type != kColor || !in.skip(8)) {
            // The length of an unknown type is unknown too, so the next setting could not be
            // found.
            return {};
        }
    }
    return found;
}

int ChooseScale(const ScaleSources& sources)
{
    if (sources.option > 0)
        return sources.option;
    // A variable that WholeScale refuses counts as unset: "1.5" in the first leaves the second to
    // decide.
    for (const char* variable : { sources.gdk_scale, sources.qt_scale_factor })
        if (auto scale = WholeScale(variable))
            return *scale;
    if (sources.xsettings_scale)
        return std::max(1, *sources.xsettings_scale);
    // The first dpi present wins, rounded to the nearest multiple of 96: 120 gives 1, 144 gives 2.
    for (const auto& dpi : { sources.xsettings_dpi, sources.resource_dpi, sources.monitor_dpi })
        if (dpi)
            return ScaleFromDpi(*dpi);
    return sources.output_scale ? std::max(1, *sources.output_scale) : 1;
}

}
