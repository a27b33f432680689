#pragma once
// Code-page conversion on iconv. Code pages are named by their Windows numbers,
// because that is how games and archives name them.
#include <string>
#include <string_view>

namespace orvo::platform {

enum CodePage : int {
  kShiftJis = 932,
  kGbk = 936,
  kKorean = 949,
  kBig5 = 950,
  kWestern = 1252,
  kUtf8 = 65001,
  kUtf16Le = 1200,
  kUtf16Be = 1201,
  kUtf32Le = 12000,
  kUtf32Be = 12001,
};

// True for the code pages listed above.
bool isKnownCodePage(int codePage);

// Converts `in` from one code page to another. Returns false, leaving `out`
// holding what converted before the fault, when a code page is unknown or the
// input holds a sequence that is invalid in its code page.
bool convertText(std::string_view in, int fromCodePage, int toCodePage, std::string& out);

// Shift-JIS to UTF-8 for display and file names: an invalid byte becomes U+FFFD
// and the conversion goes on, so a damaged text is still shown.
std::string sjisToUtf8(std::string_view sjis);
// The same into `out`, whose capacity is kept: a caller that converts every
// frame allocates nothing once `out` is large enough.
void sjisToUtf8(std::string_view sjis, std::string& out);

// UTF-8 to Shift-JIS; characters without a Shift-JIS form become '?'.
std::string utf8ToSjis(std::string_view utf8);

}  // namespace orvo::platform
