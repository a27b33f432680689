#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace orvo::platform {
namespace {

const char* iconvName(int codePage) {
  switch (codePage) {
    case kShiftJis: return "CP932";
    case kGbk: return "CP936";
    case kKorean: return "CP949";
    case kBig5: return "CP950";
    case kWestern: return "CP1252";
    case kUtf8: return "UTF-8";
    case kUtf16Le: return "UTF-16LE";
    case kUtf16Be: return "UTF-16BE";
    case kUtf32Le: return "UTF-32LE";
    case kUtf32Be: return "UTF-32BE";
    default: return nullptr;
  }
}

// Length of the input sequence to skip at a conversion fault: one byte, or a
// whole UTF-8 sequence so that one bad character gives one replacement.
size_t faultLength(const char* src, size_t left, int from) {
  size_t len = 1;
  if (from == kUtf8) {
    unsigned char lead = static_cast<unsigned char>(*src);
    len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  }
  return len < left ? len : left;
}

}  // namespace

bool isKnownCodePage(int codePage) { return iconvName(codePage) != nullptr; }

TextConverter::TextConverter(int fromCodePage, int toCodePage) : from_(fromCodePage) {
  const char* fromName = iconvName(fromCodePage);
  const char* toName = iconvName(toCodePage);
  if (!fromName || !toName) return;
  iconv_t cd = iconv_open(toName, fromName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  cd_ = cd;
  ready_ = true;
}

TextConverter::~TextConverter() {
  if (ready_) iconv_close(static_cast<iconv_t>(cd_));
}

bool TextConverter::convert(std::string_view in, std::string& out,
                            const std::string_view* replacement) {
  out.clear();
  if (!ready_) return false;
  iconv_t cd = static_cast<iconv_t>(cd_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (!replacement) { ok = false; break; }
    size_t skip = faultLength(src, srcLeft, from_);
    src += skip;
    srcLeft -= skip;
    out.append(*replacement);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return ok;
}

bool convertText(std::string_view in, int fromCodePage, int toCodePage, std::string& out) {
  return TextConverter(fromCodePage, toCodePage).convert(in, out, nullptr);
}

std::string sjisToUtf8(std::string_view sjis) {
  std::string out;
  const std::string_view replacement = "\xEF\xBF\xBD";
  TextConverter(kShiftJis, kUtf8).convert(sjis, out, &replacement);
  return out;
}

std::string utf8ToSjis(std::string_view utf8) {
  std::string out;
  const std::string_view replacement = "?";
  TextConverter(kUtf8, kShiftJis).convert(utf8, out, &replacement);
  return out;
}

}  // namespace orvo::platform
