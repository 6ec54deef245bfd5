// Reference screenshots: a picture compared at tolerance 0 with the one kept in
// tests/e2e/reference/, and renewed there only by scripts/rebaseline.
#pragma once

#include "gdi/Bitmap.h"

#include <gtest/gtest.h>
#include <string>

namespace e2e {

// Success when `actual` equals reference `name`.png pixel for pixel. On a mismatch it
// names the first differing pixel with both colours and writes `name`.actual.png and
// `name`.diff.png (differing pixels red on a faded copy of the reference) to the tests'
// output folder. With PRISMROW_REBASELINE=1 in the environment it writes the reference
// instead.
testing::AssertionResult MatchesReference(const gdi::Bitmap& actual, const std::string& name);

// Success when the two pictures are equal pixel for pixel; otherwise it names the first
// differing pixel (`what` names where the expected picture comes from) and writes
// `name`.actual.png and `name`.diff.png as MatchesReference does.
testing::AssertionResult SamePicture(const gdi::Bitmap& expected, const gdi::Bitmap& actual,
    const std::string& name, const std::string& what);

// The difference picture: the reference faded to a third of its brightness, every pixel
// that differs in red.
gdi::Bitmap DifferencePicture(const gdi::Bitmap& reference, const gdi::Bitmap& actual);

}
