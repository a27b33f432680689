#pragma once
// In-place edits of NUL-terminated byte texts, the only way the engine moves
// text. Every routine is told the capacity of the buffer it edits: growth
// that would not fit cuts the text's tail so that it always ends, with its
// NUL, inside the buffer. Searches compare bytes exactly.
#include <cstddef>
#include <cstring>

namespace orvo {

// A plain, case-sensitive test for `part` anywhere in `text`: the way the
// script's keys and markers are found on a line.
inline bool holds(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

// Moves the text at `pos` (with its NUL) by `distance` bytes, overlap-safe;
// bytes that would land at or past `end` are dropped and the text is cut
// there. Returns pos + distance.
char* shiftTail(char* pos, std::ptrdiff_t distance, char* end);

// Replaces the first occurrence; null (text unchanged) when there is none.
// An empty search text matches at the start.
char* replaceFirst(char* text, size_t capacity, const char* search, const char* replacement);

// Replaces every occurrence, left to right, never rescanning inserted text.
// An empty search text changes nothing.
char* replaceAll(char* text, size_t capacity, const char* search, const char* replacement);

// replaceAll with the search and replacement in the other order: the loading
// side passes the same (plain, token) pair the packing side passes.
char* replaceAllSwapped(char* text, size_t capacity, const char* replacement, const char* search);

// Deletes every occurrence of a non-empty pattern.
void removeAll(char* text, const char* pattern);

// Script-text escapes: "--" to a blank, ">>" to ")", "<<" to "(", and two
// backslashes to ",". Byte-wise, so a Shift-JIS trail byte 0x5C counts.
void formatEscapes(char* text);

// Cuts a Shift-JIS text to at most maxBytes bytes without splitting a
// double-byte character.
void cutShiftJis(char* text, size_t maxBytes);

}  // namespace orvo
