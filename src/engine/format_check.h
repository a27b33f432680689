#pragma once
// Formats that scripts hand to formatted printing and scanning. A script's
// format is outside input: the engine passes a fixed number of doubles (or
// double targets) behind it, so a format may only hold conversions that take
// one double each, and no more of them than there are values. Everything
// here checks a format into a copy that is safe to give to the C library's
// printf or scanf family, or to the kit's text drawing, with that many
// values.
//
// Print formats keep, in order:
//   "%%"                     a percent sign
//   "%" flags width .prec l? conv
//                            flags from "-+ #0", a width and a precision of
//                            at most three digits each, an optional "l",
//                            conv one of f F e E g G; one value each
//   any other byte           itself
// A "%" that starts anything else, or a conversion past the last value, is
// neutralised: its "%" is doubled, so it prints as the text it is.
//
// Scan formats keep, in order:
//   "%%", blanks and other bytes, as scanf reads them
//   "%" width? "l" conv      a stored double: an optional width of at most
//                            three digits, conv one of f F e E g G
//   "%*" width? len? conv    a conversion that stores nothing: conv one of
//                            d i u o x X e E f F g G s c p, or a "[" set
//                            closed by its "]"; len one of hh h l ll L j z t
// A "%" that starts anything else, or a stored conversion past the last
// target, ends the checked format there: the scan stops at that point.
//
// Nothing here allocates.
#include <cstddef>

namespace orvo {

// Most values a script format is ever given (the text built-ins pass five).
constexpr int kMaxFormatValues = 5;

// Room for the checked copy of a format word: every byte of a 127-byte word
// doubled, and a NUL.
constexpr size_t kCheckedFormatBytes = 256;

// Writes the checked print format into `out` (NUL-terminated; tokens that do
// not fit are left out whole). Returns the number of conversions kept, at
// most `maxValues`.
int checkPrintFormat(const char* format, int maxValues, char* out, size_t capacity);

// Writes the checked scan format into `out`. Returns the number of stored
// conversions kept, at most `maxTargets`.
int checkScanFormat(const char* format, int maxTargets, char* out, size_t capacity);

// Prints a script's format with `count` values (0 to kMaxFormatValues) into
// `out` as snprintf does, cutting the text at capacity - 1 bytes. Returns
// the length of the whole formatted text.
size_t printScriptFormat(char* out, size_t capacity, const char* format, const double* values,
                         int count);

// Scans `text` with a script's format into `targets` (up to `count` of
// them, at most kMaxFormatValues). Returns how many targets were stored,
// in order from the first; the others keep their values.
int scanScriptFormat(const char* text, const char* format, double* targets, int count);

}  // namespace orvo
