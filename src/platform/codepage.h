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

// UTF-8 to Shift-JIS; characters without a Shift-JIS form become '?'.
std::string utf8ToSjis(std::string_view utf8);

// One conversion kept open for many texts: a caller that converts every
// frame opens iconv once, not once per text. Not for use on two threads.
class TextConverter {
 public:
  TextConverter(int fromCodePage, int toCodePage);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // False when a code page is unknown or iconv cannot convert between them.
  bool ready() const { return ready_; }

  // Replaces `out` with `in` converted. With a `replacement` (already in the
  // target code page) each sequence that cannot be converted, and a cut
  // sequence at the end, becomes it and the conversion goes on; without
  // one such a sequence stops the conversion with false, leaving in `out`
  // what converted before it.
  bool convert(std::string_view in, std::string& out, const std::string_view* replacement);

 private:
  void* cd_ = nullptr;  // iconv_t
  int from_ = 0;
  bool ready_ = false;
};

}  // namespace orvo::platform
