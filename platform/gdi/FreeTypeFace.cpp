/*
 * Wraps one FreeType face and turns its characters into one-bit glyphs. A face comes from open,
 * which returns null on failure, and needs a successful set_pixel_size before rendering. Both
 * render methods end in render_index, which loads, rasterizes and copies the glyph out of
 * FreeType's slot.
 */
#include "gdi/internal/FreeTypeFace.h"

namespace gdi {

// The FreeType library outlives every face: each face keeps a reference.
struct FreeTypeFace::Library {
    FT_Library handle = nullptr;
    Library() { FT_Init_FreeType(&handle); }
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

std::unique_ptr<FreeTypeFace> FreeTypeFace::open(const std::string& path, int index)
{
    static std::shared_ptr<Library> library = std::make_shared<Library>();
    FT_Face face = nullptr;
    if (!library->handle || FT_New_Face(library->handle, path.c_str(), index, &face) != 0)
        return nullptr;
    return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(library, face));
}

FreeTypeFace::FreeTypeFace(std::shared_ptr<Library> library, FT_Face face)
    : m_library(std::move(library))
    , m_face(face)
{
}

// The body runs before m_library is released, so the library is still there when the face is
// closed.
FreeTypeFace::~FreeTypeFace() { FT_Done_Face(m_face); }

std::vector<int> FreeTypeFace::strikes() const
{
    std::vector<int> sizes;
    // Sizes are in 64ths of a pixel and are rounded: 800, or 12.5 pixels, gives 832 >> 6 = 13.
    for (int i = 0; i < m_face->num_fixed_sizes; ++i)
        sizes.push_back(static_cast<int>((m_face->available_sizes[i].y_ppem + 32) >> 6));
    return sizes;
}

bool FreeTypeFace::set_pixel_size(int ppem)
{
    return ppem > 0 && FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(ppem)) == 0;
}

std::optional<Glyph> FreeTypeFace::render(char32_t code_point, bool embolden)
{
    FT_UInt index = FT_Get_Char_Index(m_face, code_point);
    if (index == 0)
        return std::nullopt;
    return render_index(index, embolden);
}

Glyph FreeTypeFace::render_missing(bool embolden) { return render_index(0, embolden); }

Glyph FreeTypeFace::render_index(FT_UInt index, bool embolden)
{
    if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_MONO) != 0
        || FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_MONO) != 0)
        return {};
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Pixels are packed eight to a byte, leftmost in the highest bit: x = 10 is bit 5 of byte 1.
    // Columns outside the bitmap read as blank, which the bold case relies on at both edges.
    auto inked = [&](int x, int y) {
        return x >= 0 && x < int(bitmap.width)
            && (bitmap.buffer[y * bitmap.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    };
    int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int width = static_cast<int>(bitmap.width);
    int bold = embolden ? 1 : 0;
    // Bold is the glyph laid over itself one pixel to the right, so width and advance grow by one.
    return make_glyph(advance + bold, slot->bitmap_left, slot->bitmap_top, width + bold,
        static_cast<int>(bitmap.rows),
        [&](int x, int y) { return inked(x, y) || (bold && inked(x - 1, y)); });
}

}
