// What follows a command's name on its line, read one argument after another as the
// command's entry in the table asks for them. Each reader answers false at the first
// fault and keeps what is wrong in error().
#pragma once

#include "base/windef.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::script {

// Coordinates are clamped to what a mouse message carries.
constexpr int k_min_coordinate = -32768, k_max_coordinate = 32767;

// A line's words, split where it has blanks (spaces, tabs, ...).
std::vector<std::string> SplitWords(std::string_view line);
// A word of the script as an error message shows it: a long one is cut short.
std::string Quoted(std::string_view word);

class Arguments {
public:
    // `words`: the line's, the command's name first; `rest`: the line after the name and
    // one blank, from byte `column` (1-based) of the line.
    Arguments(std::vector<std::string> words, std::string_view rest, size_t column);

    // Exactly `n` arguments.
    bool count(size_t n);
    // X and Y.
    bool point(POINT& out);
    // A decimal number from `lowest` to `highest`, else "'WORD' is not WHAT".
    bool integer(int& out, std::string_view what, int lowest = INT_MIN, int highest = INT_MAX);
    // A number of up to 32 bits, decimal or hex (0xF060), from `lowest` on.
    bool bits(uint32_t& out, long long lowest, std::string_view what);
    // RRGGBB.
    bool color(COLORREF& out);
    // The next word as it is.
    bool word(std::string& out);
    // Each word left is one of these flags, and sets it.
    bool flags(std::initializer_list<std::pair<std::string_view, bool*>> known);
    // A decimal number that may have a fraction (-1.25), in 1/`units` (rounded to the
    // nearest), its size clamped to `limit` whole ones.
    bool fraction(int& out, int units, int limit, std::string_view what);
    // The rest of the line as typed text: valid UTF-8 without control characters.
    bool text(std::string& out);
    // Any other fault.
    bool fail(std::string message);

    const std::string& error() const { return m_error; }

private:
    const std::string& next();
    bool not_a(const std::string& word, std::string_view what);

    std::vector<std::string> m_words;
    size_t m_next = 1;
    std::string_view m_rest;
    size_t m_column;
    std::string m_error;
};

}
