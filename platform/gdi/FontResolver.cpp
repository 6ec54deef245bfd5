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

// With exact_family, a stand-in is taken only when it is monospaced: fontconfig offers one
// only for a face it knows to be fixed-pitch, while an unknown face gets its default
// proportional one.
std::optional<FontFile> match(const std::string& family, int weight, bool italic, bool exact_family)
{
    FcConfig* fc = config();
    if (!fc)
        return std::nullopt;
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    Pattern found(FcFontMatch(fc, pattern.get(), &result));
    if (!found)
        return std::nullopt;
    FcChar8* file = nullptr;
    FcChar8* found_family = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetString(found.get(), FC_FAMILY, 0, &found_family);
    FontFile out;
    out.path = reinterpret_cast<const char*>(file);
    out.family = found_family ? reinterpret_cast<const char*>(found_family) : "";
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing);
    out.monospaced = spacing == FC_MONO;
    if (exact_family && strcasecmp(out.family.c_str(), family.c_str()) != 0 && !out.monospaced)
        return std::nullopt;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &out.index);
    int found_weight = FC_WEIGHT_REGULAR;
    int found_slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &found_weight);
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &found_slant);
    out.bold = found_weight >= FC_WEIGHT_DEMIBOLD;
    out.italic = found_slant != FC_SLANT_ROMAN;
    return out;
}

}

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
    cache.emplace(key, file);
    return file;
}

}
