/*
 * Fits clients' text and offsets to what the fields can take, cutting text only between
 * characters.
 */
#include "host/atk/internal/ClientInput.h"

#include "base/Utf8.h"

#include <algorithm>
#include <string_view>

namespace host::atk {

bool InRange(int index, int count) { return index >= 0 && index < count; }

std::string FromClient(const char* text, int length)
{
    if (!text)
        return {};
    std::string_view received(text);
    if (length >= 0)
        received = received.substr(
            0, base::utf8_boundary_before(received, std::min(received.size(), size_t(length))));
    return base::valid_utf8(received);
}

CharacterRange ClampedRange(int start, int end, int count)
{
    // With a count of 5, (2, -1) gives 2 to 5 and (7, 3) gives the empty 3 to 3.
    if (end < 0 || end > count)
        end = count;
    return { std::clamp(start, 0, end), end };
}

}
