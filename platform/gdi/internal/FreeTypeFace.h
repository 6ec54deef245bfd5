// One face of a font file, opened through FreeType at one pixel size and drawn one bit per
// pixel, hinted for it: what the faces the compiled-in one is not and the fallback faces
// for characters a font lacks have in common.
#pragma once

#include "gdi/internal/RasterFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gdi {

class FreeTypeFace {
public:
    // Null when the file cannot be opened or has no face of that index.
    static std::unique_ptr<FreeTypeFace> open(const std::string& path, int index);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face handle() const { return m_face; }
    int faces_in_file() const { return static_cast<int>(m_face->num_faces); }
    // The sizes of the bitmap strikes drawn into the face, in pixels.
    std::vector<int> strikes() const;
    bool set_pixel_size(int ppem);
    bool has(char32_t code_point) const { return FT_Get_Char_Index(m_face, code_point) != 0; }

    // With embolden, each glyph is struck twice one pixel apart and its cell grows by that
    // pixel, as Windows makes a bold face out of a regular one. Nothing when the face has
    // no glyph for the character.
    std::optional<Glyph> render(char32_t code_point, bool embolden);
    // The face's own box for missing characters (its glyph 0).
    Glyph render_missing(bool embolden);

private:
    struct Library;
    FreeTypeFace(std::shared_ptr<Library>, FT_Face);
    Glyph render_index(FT_UInt index, bool embolden);

    std::shared_ptr<Library> m_library;
    FT_Face m_face;
};

}
