/*
 * Splits a script line into words and turns them into typed values for the commands. The word
 * readers share one cursor, m_next, so they must be called in the order of the arguments on the
 * line. A reader that fails leaves its message in m_error and returns false, which lets a command
 * chain its readers with && and stop at the first bad word. text() works on the unsplit rest of
 * the line instead of the words.
 */
#include "host/script/internal/Arguments.h"

#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace host::script {

namespace {

bool is_blank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// The whole word must be a decimal int: "12px" stops before the end, and an empty word, a leading
// plus or an overflow is refused as well.
std::optional<int> parse_int(const std::string& word)
{
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool all_digits(const std::string& word)
{
    return !word.empty()
        && std::all_of(word.begin(), word.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

// Numbers like WM_SYSCOMMAND's wParam may be written in hex (0xF060) and use all 32 bits.
// Only decimal numbers take a sign.
std::optional<long long> parse_number(const std::string& word)
{
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* begin = word.data() + (hex ? 2 : 0);
    const char* end = word.data() + word.size();
    // from_chars would take a minus after the prefix, so 0x-5 has to be turned away here.
    if (hex && !std::isxdigit(static_cast<unsigned char>(*begin)))
        return std::nullopt;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

}

// Runs of blanks separate words, so no word is empty and a blank line gives none.
std::vector<std::string> SplitWords(std::string_view line)
{
    std::vector<std::string> words;
    for (size_t at = 0;;) {
        while (at < line.size() && is_blank(line[at]))
            ++at;
        if (at == line.size())
            return words;
        size_t end = at;
        while (end < line.size() && !is_blank(line[end]))
            ++end;
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
}

std::string Quoted(std::string_view word)
{
    constexpr size_t k_longest = 40;
    if (word.size() <= k_longest)
        return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, k_longest)) + "...' (" + std::to_string(word.size())
        + " bytes)";
}

// The column is where the rest starts in the line; text() adds it to its offsets for error
// messages.
Arguments::Arguments(std::vector<std::string> words, std::string_view rest, size_t column)
    : m_words(std::move(words))
    , m_rest(rest)
    , m_column(column)
{
}

bool Arguments::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

bool Arguments::not_a(const std::string& word, std::string_view what)
{
    return fail(Quoted(word) + " is not " + std::string(what));
}

// Past the last word: an empty one, which no reader takes.
const std::string& Arguments::next()
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string k_none;
    return m_next < m_words.size() ? m_words[m_next++] : k_none;
}

// The command's name is word 0 and not counted in n: "move 3 4" has three words and passes
// count(2).
bool Arguments::count(size_t n)
{
    if (m_words.size() != n + 1)
        return fail(m_words[0] + " takes " + std::to_string(n) + " argument(s)");
    return true;
}

bool Arguments::point(POINT& out)
{
    // Checked before either word is taken, so a lone X gets this message and not one about a bad
    // pair.
    if (m_next + 1 >= m_words.size())
        return fail("expected X and Y");
    const std::string& x_word = next();
    const std::string& y_word = next();
    auto x = parse_int(x_word), y = parse_int(y_word);
    if (!x || !y)
        return not_a(x_word + " " + y_word, "a pair of pixel coordinates");
    // A coordinate outside the range is moved to its edge, not refused.
    out = { std::clamp(*x, k_min_coordinate, k_max_coordinate),
        std::clamp(*y, k_min_coordinate, k_max_coordinate) };
    return true;
}

bool Arguments::integer(int& out, std::string_view what, int lowest, int highest)
{
    const std::string& word = next();
    auto value = parse_int(word);
    if (!value || *value < lowest || *value > highest)
        return not_a(word, what);
    out = *value;
    return true;
}

bool Arguments::bits(uint32_t& out, long long lowest, std::string_view what)
{
    const std::string& word = next();
    auto value = parse_number(word);
    // With a lowest of -1, the word -1 passes and the cast makes it 0xFFFFFFFF.
    if (!value || *value < lowest || *value > 0xFFFFFFFFLL)
        return not_a(word, what);
    out = static_cast<uint32_t>(*value);
    return true;
}

bool Arguments::color(COLORREF& out)
{
    const std::string& hex = next();
    // Exactly six hex digits also means that stoul below can neither throw nor overflow.
    if (hex.size() != 6
        || !std::all_of(hex.begin(), hex.end(), [](unsigned char ch) { return std::isxdigit(ch); }))
        return not_a(hex, "a colour RRGGBB");
    unsigned long rgb = std::stoul(hex, nullptr, 16);
    // RGB puts red in the low byte, so FF8000 becomes 0x0080FF.
    out = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

// Taken, not copied: a word may be a megabyte long.
bool Arguments::word(std::string& out)
{
    // The move leaves nothing dependable in m_words, so a word can be read this way once. Past the
    // last word the result is empty and still true; callers check count() first.
    out = m_next < m_words.size() ? std::move(m_words[m_next++]) : std::string();
    return true;
}

// Takes every word that is left, so it comes after the other readers. Flags may stand in any order
// or be repeated, and those not given keep their value.
bool Arguments::flags(std::initializer_list<std::pair<std::string_view, bool*>> known)
{
    while (m_next < m_words.size()) {
        const std::string& word = next();
        auto flag = std::find_if(
            known.begin(), known.end(), [&](const auto& entry) { return entry.first == word; });
        if (flag == known.end())
            return fail("unexpected " + Quoted(word));
        *flag->second = true;
    }
    return true;
}

// Reads a decimal as a whole number of units: with 120 units, 0.25 has digits 25 and scale 100,
// giving (25 * 120 * 2 + 100) / 200 = 30. Digits are needed on both sides of a point, so ".5" and
// "1." are refused.
bool Arguments::fraction(int& out, int units, int limit, std::string_view what)
{
    const std::string& word = next();
    size_t point = word.find('.');
    auto whole = parse_int(word.substr(0, point));
    std::string part = point == std::string::npos ? "0" : word.substr(point + 1);
    if (!whole || !all_digits(part))
        return not_a(word, what);
    // Nine digits of the fraction are more than a unit needs; rounded to the nearest unit.
    part.resize(std::min<size_t>(part.size(), 9), '0');
    long long digits = std::stoll(part), scale = 1;
    for (size_t i = 0; i < part.size(); ++i)
        scale *= 10;
    // The whole part is limited before it is multiplied, and its sign is dropped so that the
    // fraction adds to the magnitude.
    long long size = std::min<long long>(std::llabs(*whole), limit) * units
        + (digits * units * 2 + scale) / (2 * scale);
    // The fraction can still pass the limit: 1000000.5 at a limit of 1000000 would be 60 units
    // over.
    size = std::min<long long>(size, static_cast<long long>(limit) * units);
    // The sign comes from the word, as the whole part of -0.25 parses to a plain 0.
    out = static_cast<int>(word[0] == '-' ? -size : size);
    return true;
}

bool Arguments::text(std::string& out)
{
    // Checked before the loop, which steps by character and decodes each one.
    size_t at = base::first_malformed_utf8(m_rest);
    if (at != std::string::npos)
        return fail("invalid UTF-8 at byte " + std::to_string(m_column + at));
    for (at = 0; at < m_rest.size(); at = base::utf8_next(m_rest, at))
        if (base::is_control_character(base::utf8_char_at(m_rest, at).code_point))
            return fail("a control character at byte " + std::to_string(m_column + at)
                + " (type takes printable text; key lines press Tab, Return, BackSpace)");
    out = m_rest;
    return true;
}

}
