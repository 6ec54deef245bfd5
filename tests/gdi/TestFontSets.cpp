// Fonts through fontconfig with only one family of fonts installed, as a system may have:
// each set is a private configuration file and runs in a child process of its own, since
// fontconfig reads its configuration once. Nothing here touches fontconfig in the parent.
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace test;

namespace {

const char* const kFontSets[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation",
};

// A configuration holding only that folder, with the system's rules (the aliases) kept.
std::string write_config(const std::filesystem::path& dir, const char* fonts)
{
    std::filesystem::create_directories(dir);
    std::string path = (dir / "fonts.conf").string();
    std::ofstream(path)
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts << "</dir>\n  <cachedir>"
        << (dir / "cache").string()
        << "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
           "</fontconfig>\n";
    return path;
}

// In a child with FONTCONFIG_FILE set: does `check` hold? Its messages go to stderr, or
// to the file `errors` names.
bool holds_with_config(const std::string& config, bool (*check)(), const std::string& errors = {})
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        if (!errors.empty() && !std::freopen(errors.c_str(), "w", stderr))
            _exit(2);
        bool held = check();
        std::fflush(nullptr);
        _exit(held ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool monospaced(HFONT font, const char* what)
{
    Canvas canvas(4, 4);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    int widths[4];
    const char* samples = "iWm.";
    for (int i = 0; i < 4; ++i) {
        SIZE size {};
        GetTextExtentPoint32(canvas.dc(), samples + i, 1, &size);
        widths[i] = size.cx;
    }
    SelectObject(canvas.dc(), old);
    bool same = widths[0] > 0 && widths[0] == widths[1] && widths[1] == widths[2]
        && widths[2] == widths[3];
    if (!same)
        std::fprintf(stderr, "%s: i %d, W %d, m %d, . %d\n", what, widths[0], widths[1], widths[2],
            widths[3]);
    return same;
}

bool fixed_fonts_are_monospaced()
{
    HFONT courier = CreateFont(
        -13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, DEFAULT_PITCH, "Courier New");
    bool courier_fixed = monospaced(courier, "Courier New");
    DeleteObject(courier);
    bool all = courier_fixed;
    for (int stock : { ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT })
        all = monospaced(static_cast<HFONT>(GetStockObject(stock)), "stock fixed font") && all;
    return all;
}

TEST(FontSets, TheStockFixedFontsAreMonospacedWhicheverFontsAreInstalled)
{
    auto dir
        = std::filesystem::temp_directory_path() / ("prismrow-fonts-" + std::to_string(getpid()));
    for (const char* fonts : kFontSets) {
        if (!std::filesystem::exists(fonts))
            GTEST_SKIP() << fonts << " is not installed";
        EXPECT_TRUE(
            holds_with_config(write_config(dir / std::filesystem::path(fonts).filename(), fonts),
                fixed_fonts_are_monospaced))
            << fonts;
    }
    std::filesystem::remove_all(dir);
}

// "Prismrow" in the font, as pixels.
std::string drawn(HFONT font)
{
    Canvas canvas(80, 30);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    BOOL drew = TextOut(canvas.dc(), 2, 2, "Prismrow", 8);
    SelectObject(canvas.dc(), old);
    return drew ? canvas.picture({ { kWhite, '.' }, { kBlack, '#' } }) : "nothing drawn";
}

// Faces the compiled-in one is not, the stock fixed font among them: each is drawn as the
// dialog face of its weight.
bool missing_fonts_draw_as_the_dialog_face()
{
    struct Case {
        const char* face;
        int height;
        int weight;
    };
    const Case cases[] = { { "Arial", -20, FW_NORMAL }, { "Courier New", -13, FW_BOLD },
        { "MS Sans Serif", -16, FW_NORMAL }, { "", 0, FW_HEAVY } };
    bool all = true;
    for (const Case& c : cases) {
        HFONT asked = CreateFont(c.height, 0, 0, 0, c.weight, TRUE, TRUE, 0, ANSI_CHARSET, 0, 0, 0,
            DEFAULT_PITCH, c.face);
        HFONT face = CreateFont(-11, 0, 0, 0, c.weight, FALSE, TRUE, 0, ANSI_CHARSET, 0, 0, 0,
            DEFAULT_PITCH, "MS Sans Serif");
        std::string got = drawn(asked), wanted = drawn(face);
        if (got != wanted || got.find('#') == std::string::npos) {
            std::fprintf(stderr, "%s %d: drawn\n%s\nnot as the dialog face\n%s\n", c.face, c.height,
                got.c_str(), wanted.c_str());
            all = false;
        }
        DeleteObject(asked);
        DeleteObject(face);
    }
    std::string fixed = drawn(static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
    std::string gui = drawn(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (fixed != gui) {
        std::fprintf(stderr, "the stock fixed font is not the dialog face:\n%s\n", fixed.c_str());
        all = false;
    }
    return all;
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// With no font to be had (fontconfig knows none, or its cache names a file that no longer
// reads as a font), text is drawn in the dialog face and standard error says, once for
// each face, which could not be had and why.
TEST(FontSets, AFontThatCannotBeHadIsDrawnInTheDialogFaceAndNamedOnce)
{
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font))
        GTEST_SKIP() << font << " is not installed";
    auto dir = std::filesystem::temp_directory_path()
        / ("prismrow-no-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "none");
    std::filesystem::create_directories(dir / "stale");
    std::filesystem::path copy = dir / "stale" / "DejaVuSans.ttf";
    std::filesystem::copy_file(font, copy);
    std::string stale = write_config(dir / "stale-config", (dir / "stale").c_str());
    // A first run caches the folder; the file then goes bad in place, which leaves the
    // folder's time and so the cache as they were.
    ASSERT_TRUE(holds_with_config(stale, [] {
        HFONT arial
            = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        bool drew = drawn(arial) != "nothing drawn";
        DeleteObject(arial);
        return drew;
    }));
    std::filesystem::resize_file(copy, 100);

    struct Setting {
        std::string config;
        std::string why;
    };
    const Setting settings[] = {
        { write_config(dir / "none-config", (dir / "none").c_str()), "fontconfig knows no font" },
        { stale, "cannot open " + copy.string() },
    };
    for (const Setting& s : settings) {
        std::filesystem::path errors = dir / "errors.txt";
        EXPECT_TRUE(holds_with_config(s.config, missing_fonts_draw_as_the_dialog_face, errors))
            << s.why << "\n"
            << read_file(errors);
        std::string said = read_file(errors);
        for (const char* face : { "Arial", "Courier New", "MS Sans Serif" })
            EXPECT_EQ(occurrences(said,
                          "prismrow: no font for \"" + std::string(face) + "\" (" + s.why
                              + "); drawing it in the dialog face\n"),
                1u)
                << face << " with " << s.why << ":\n"
                << said;
    }
    std::filesystem::remove_all(dir);
}

}
