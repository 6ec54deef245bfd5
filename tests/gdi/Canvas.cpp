/*
 * Lets tests draw through a DC into a bitmap held in memory and then inspect the pixels directly.
 * picture() and rows() both put newlines between rows and none at the end, so their results can be
 * compared as strings.
 */
#include "Canvas.h"

#include "gdi/Png.h"

#include <cstdlib>
#include <filesystem>

namespace test {

Canvas::Canvas(int width, int height, COLORREF fill)
    : Canvas(width, height, fill, POINT { 0, 0 }, RECT { 0, 0, width, height })
{
}

// The DC keeps drawing into m_bitmap, so the bitmap has to be constructed first; the member order
// in the class ensures that.
Canvas::Canvas(int width, int height, COLORREF fill, POINT origin, const RECT& clip)
    : m_bitmap(width, height, fill)
    , m_dc(gdi::CreateSurfaceDC(&m_bitmap, origin, gdi::Region(clip)))
{
}

// Runs before the members are destroyed, so the DC goes while its bitmap still exists.
Canvas::~Canvas() { DeleteDC(m_dc); }

std::string Canvas::picture(const std::map<COLORREF, char>& legend) const
{
    std::string out;
    for (int y = 0; y < m_bitmap.height; ++y) {
        if (y)
            out += '\n';
        for (int x = 0; x < m_bitmap.width; ++x) {
            auto it = legend.find(m_bitmap.pixel(x, y));
            out += it == legend.end() ? '?' : it->second;
        }
    }
    return out;
}

int Canvas::count(COLORREF color) const
{
    int n = 0;
    for (uint32_t p : m_bitmap.pixels)
        n += p == color;
    return n;
}

RECT Canvas::bounds_of(COLORREF color) const
{
    // Starts inside out so that the first match sets all four sides: a lone pixel at 2,1 gives {
    // 2, 1, 3, 2 }. Without a match right stays 0.
    RECT r { m_bitmap.width, m_bitmap.height, 0, 0 };
    for (int y = 0; y < m_bitmap.height; ++y)
        for (int x = 0; x < m_bitmap.width; ++x)
            if (m_bitmap.pixel(x, y) == color) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right > r.left ? r : RECT { 0, 0, 0, 0 };
}

void Canvas::save(const std::string& name) const
{
    // Without the variable the picture goes to a folder under the system's temporary directory.
    const char* dir = std::getenv("PRISMROW_TEST_OUT");
    std::filesystem::path out = dir ? std::filesystem::path(dir)
                                    : std::filesystem::temp_directory_path() / "prismrow-test-out";
    std::filesystem::create_directories(out);
    gdi::WritePng(m_bitmap, (out / (name + ".png")).string());
}

std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* line : lines) {
        if (!out.empty())
            out += '\n';
        out += line;
    }
    return out;
}

}
