/*
 * Scales an int by a fraction through a 64-bit product, rounding halves away from zero.
 */
#include "base/windef.h"

#include <cstdlib>
#include <limits>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    // For -5 * 1 / 2 this is (5 + 1) / 2 = 3, and the sign restored below makes it -3.
    long long magnitude
        = (std::llabs(product) + std::llabs(static_cast<long long>(denominator)) / 2)
        / std::llabs(static_cast<long long>(denominator));
    long long result = ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}
