// What a client sends is untrusted: any length, offset, position, row, column or index
// a 32-bit number holds may arrive. These bring it within the data it names, the way
// GTK's widgets take it, before anything reads or writes there.
#pragma once

#include <string>

namespace host::atk {

// Whether the index names one of `count` things.
bool InRange(int index, int count);

// A client's text for the window system, valid UTF-8: its first `length` bytes (all of
// it when `length` is negative), never past its terminating zero, cut back to whole
// characters. Null is no text.
std::string FromClient(const char* text, int length = -1);

// A client's range of characters [start, end) in a text of `count` characters: an end
// below zero or past the text is its end, a start below zero its start, and a start
// past the end an empty range there.
struct CharacterRange {
    int start;
    int end;
};
CharacterRange ClampedRange(int start, int end, int count);

}
