// Fonts through fontconfig with only one family of fonts installed, as a system may have:
// each set is a private configuration file and runs in a child process of its own, since
// fontconfig reads its configuration once. Nothing here touches fontconfig in the parent.
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// In a child with FONTCONFIG_FILE set: does `check` hold? Its messages go to stderr.
bool holds_with_config(const std::string& config, bool (*check)())
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        _exit(check() ? 0 : 1);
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

}
