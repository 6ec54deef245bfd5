/*
 * Finds font files through fontconfig, in two ways. resolve_font turns a face name, weight and
 * slant into one file, trying ever more general families, and remembers the answer.
 * resolve_fallback starts from a character instead and walks a list of faces sorted by preference
 * until one has it. Both draw on one shared configuration and reduce the pattern they find to a
 * FontFile with file_of.
 */
#include "gdi/internal/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <memory>
#include <strings.h>
#include <tuple>

namespace gdi {

namespace {

// One configuration for the process, released at exit so the leak checker stays quiet.
class Config {
public:
    Config()
        : m_config(FcInitLoadConfigAndFonts())
    {
    }
    ~Config()
    {
        if (m_config)
            FcConfigDestroy(m_config);
        // Comes after the configuration is destroyed, as it tears down the library's own global
        // state.
        FcFini();
    }
    FcConfig* get() const { return m_config; }

private:
    FcConfig* m_config;
};

FcConfig* config()
{
    static Config instance;
    return instance.get();
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

Pattern sans_pattern(const std::string& family, int weight, bool italic)
{
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Callers use the 100 to 900 weight scale and fontconfig has its own: 400 becomes 80 and 700
    // becomes 200.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

std::optional<FontFile> file_of(FcPattern* font)
{
    // Both strings belong to the pattern, so they are copied into FontFile before the pattern can
    // be destroyed.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FontFile out;
    out.path = reinterpret_cast<const char*>(file);
    out.family = family ? reinterpret_cast<const char*>(family) : "";
    // A property the pattern lacks leaves its variable untouched, so these starting values are the
    // defaults: proportional here, regular and upright below.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    out.monospaced = spacing == FC_MONO;
    FcPatternGetInteger(font, FC_INDEX, 0, &out.index);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    out.bold = weight >= FC_WEIGHT_DEMIBOLD;
    out.italic = slant != FC_SLANT_ROMAN;
    return out;
}

// With exact_family, a stand-in is taken only when it is monospaced: fontconfig offers one
// only for a face it knows to be fixed-pitch, while an unknown face gets its default
// proportional one.
std::optional<FontFile> match(const std::string& family, int weight, bool italic, bool exact_family)
{
    FcConfig* fc = config();
    if (!fc)
        return std::nullopt;
    Pattern pattern = sans_pattern(family, weight, italic);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for what is still unset.
    FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    Pattern found(FcFontMatch(fc, pattern.get(), &result));
    std::optional<FontFile> out = found ? file_of(found.get()) : std::nullopt;
    if (out && exact_family && strcasecmp(out->family.c_str(), family.c_str()) != 0
        && !out->monospaced)
        return std::nullopt;
    return out;
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Every face, in fontconfig's order of preference for upright sans-serif text of that
// weight (which follows the locale's language), sorted once.
const FcFontSet* fallback_order(int weight)
{
    FcConfig* fc = config(); // first, so that the sets go before the configuration
    static std::map<int, FontSet> sets;
    if (!fc)
        return nullptr;
    FontSet& set = sets[weight];
    // Sorting goes through the installed fonts, so it is done on the first request for a weight.
    // If it fails, the entry stays null and the next call tries again.
    if (!set) {
        Pattern pattern = sans_pattern("sans-serif", weight, false);
        FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        set.reset(FcFontSort(fc, pattern.get(), FcFalse, nullptr, &result));
    }
    return set.get();
}

}

// Tries the named face, then Arial, then any sans-serif; an empty name starts at Arial. Only the
// first step insists on the family.
std::optional<FontFile> resolve_font(const std::string& face, int weight, bool italic)
{
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::optional<FontFile>> cache;
    Key key { face, weight, italic };
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<FontFile> file;
    if (!face.empty())
        file = match(face, weight, italic, true);
    if (!file)
        file = match("Arial", weight, italic, false);
    if (!file)
        file = match("sans-serif", weight, italic, false);
    // A failure is stored too, so the same request does not search again.
    cache.emplace(key, file);
    return file;
}

// Colour faces are left out: their glyphs are pictures, not one bit per pixel.
std::optional<FontFile> resolve_fallback(char32_t code_point, int weight)
{
    const FcFontSet* set = fallback_order(weight);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcCharSet* characters = nullptr;
        // Stays false for a face that does not state the property, which then counts as not
        // coloured.
        FcBool color = FcFalse;
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        if (!color && FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch
            && FcCharSetHasChar(characters, code_point))
            return file_of(font);
    }
    return std::nullopt;
}

}
