// Which font file a face name finds through fontconfig: the desktop build's alone, the
// page draws from glyph tables.
#include "gdi/internal/FontResolver.h"
#include "gdi/wingdi.h"

#include <gtest/gtest.h>

namespace {

TEST(Fonts, MsSansSerifFallsBackToTheArialMatch)
{
    std::optional<gdi::FontFile> dialog = gdi::resolve_font("MS Sans Serif", FW_NORMAL, false);
    std::optional<gdi::FontFile> arial = gdi::resolve_font("Arial", FW_NORMAL, false);
    ASSERT_TRUE(dialog && arial);
    if (dialog->family != "MS Sans Serif") {
        EXPECT_EQ(*dialog, *arial);
    }
    std::optional<gdi::FontFile> bold = gdi::resolve_font("MS Sans Serif", FW_BOLD, false);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->family, dialog->family);
}

}
