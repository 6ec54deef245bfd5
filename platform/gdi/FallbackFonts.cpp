/*
 * Supplies glyphs for characters from whichever installed font file has them, sized to sit in the
 * cell of the font being drawn. fallback_glyph asks resolve_fallback for a file, face_for opens
 * that file's faces at the wanted size and keeps them for later calls, and the first face that has
 * the character renders it. Bitmap strikes are preferred to outlines.
 */
#include "gdi/internal/FontResolver.h"
#include "gdi/internal/FreeTypeFace.h"
#include "gdi/internal/OtherFonts.h"

#include <map>
#include <tuple>
#include <vector>

namespace gdi {

namespace {

// The smallest bitmap strike from the em to the cell height.
std::optional<int> fitting_strike(const FreeTypeFace& face, int em, int cell)
{
    // With an em of 11 and a cell of 13, strikes of 10, 12 and 13 give 12.
    std::optional<int> best;
    for (int size : face.strikes())
        if (size >= em && size <= cell && (!best || size < *best))
            best = size;
    return best;
}

bool set_to_strike(FreeTypeFace& face, int em, int cell)
{
    std::optional<int> strike = fitting_strike(face, em, cell);
    return strike && face.set_pixel_size(*strike);
}

// What a fallback face's file offers at one size, in the order asked: the faces with a
// fitting strike (the named face first), then, when it has none, the named face's outlines
// at the em size.
std::vector<std::unique_ptr<FreeTypeFace>> sized_faces(const FontFile& file, int em, int cell)
{
    std::vector<std::unique_ptr<FreeTypeFace>> faces;
    std::unique_ptr<FreeTypeFace> named = FreeTypeFace::open(file.path, file.index);
    if (!named)
        return faces;
    int count = named->faces_in_file();
    bool named_strike = set_to_strike(*named, em, cell);
    if (named_strike)
        faces.push_back(std::move(named));
    for (int index = 0; index < count; ++index) {
        if (index == file.index)
            continue;
        std::unique_ptr<FreeTypeFace> other = FreeTypeFace::open(file.path, index);
        if (other && set_to_strike(*other, em, cell))
            faces.push_back(std::move(other));
    }
    // named is still owned here only because it had no strike; otherwise it was moved into faces
    // above.
    if (!named_strike && named->set_pixel_size(em))
        faces.push_back(std::move(named));
    return faces;
}

FreeTypeFace* face_for(const FontFile& file, char32_t code_point, int em, int cell)
{
    using Key = std::tuple<std::string, int, int, int>;
    // The map owns the faces and its entries are not removed, so the pointers handed out stay
    // valid. A file that gave no faces is remembered as an empty list.
    static std::map<Key, std::vector<std::unique_ptr<FreeTypeFace>>> files;
    Key key { file.path, file.index, em, cell };
    auto it = files.find(key);
    if (it == files.end())
        it = files.emplace(key, sized_faces(file, em, cell)).first;
    for (const std::unique_ptr<FreeTypeFace>& face : it->second)
        if (face->has(code_point))
            return face.get();
    return nullptr;
}

}

std::optional<Glyph> fallback_glyph(char32_t code_point, const TEXTMETRIC& cell)
{
    bool bold = cell.tmWeight >= FW_SEMIBOLD;
    std::optional<FontFile> file = resolve_fallback(code_point, bold ? FW_BOLD : FW_NORMAL);
    if (!file)
        return std::nullopt;
    int em = static_cast<int>(cell.tmHeight - cell.tmInternalLeading);
    FreeTypeFace* face = face_for(*file, code_point, em, static_cast<int>(cell.tmHeight));
    if (!face)
        return std::nullopt;
    // A file that is already bold is not thickened a second time.
    return face->render(code_point, bold && !file->bold);
}

}
