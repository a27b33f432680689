#pragma once
// The text that a draw or measure call shows: the Shift-JIS format printed
// with its values in the C locale, cut to what the kit's 2,048-byte buffer
// holds, then converted to UTF-8 for the glyph lookup. Pure code (iconv and
// the C library), so it is tested without a window.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace orvo::kit {

// Room of the formatting buffer, its NUL included.
inline constexpr std::size_t kFormattedTextBytes = 2048;
// Most values behind a format.
inline constexpr int kMaxTextValues = 5;

class TextFormatter {
 public:
  TextFormatter();

  // The formatted text as UTF-8, valid until the next call. The format must
  // be one whose conversions each take one double and number no more than
  // `valueCount` (the engine checks script formats so); values beyond the
  // first kMaxTextValues are not read, and missing ones print as 0. A byte
  // that is no Shift-JIS character shows as U+FFFD.
  const std::string& format(const char* sjisFormat, const double* values, int valueCount);

 private:
  char printed_[kFormattedTextBytes];
  std::string utf8_;
};

// The length of `text` without a Shift-JIS lead byte that lost its trail
// byte at the end (a cut in the middle of a character).
std::size_t wholeSjisLength(std::string_view text);

// The code point that starts at `at` in valid UTF-8, moving `at` past it.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at);

}  // namespace orvo::kit
