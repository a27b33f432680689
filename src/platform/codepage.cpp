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

// One iconv pass. When `lenient`, `replacement` (already in the target code
// page) stands in for each sequence that cannot be converted; otherwise such a
// sequence stops the conversion with false.
bool runIconv(std::string_view in, int from, int to, std::string& out, bool lenient,
              std::string_view replacement) {
  out.clear();
  const char* fromName = iconvName(from);
  const char* toName = iconvName(to);
  if (!fromName || !toName) return false;
  iconv_t cd = iconv_open(toName, fromName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;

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
    if (!lenient) { ok = false; break; }
    size_t skip = faultLength(src, srcLeft, from);
    src += skip;
    srcLeft -= skip;
    out.append(replacement);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  iconv_close(cd);
  return ok;
}

}  // namespace

bool isKnownCodePage(int codePage) { return iconvName(codePage) != nullptr; }

bool convertText(std::string_view in, int fromCodePage, int toCodePage, std::string& out) {
  return runIconv(in, fromCodePage, toCodePage, out, false, {});
}

std::string sjisToUtf8(std::string_view sjis) {
  std::string out;
  runIconv(sjis, kShiftJis, kUtf8, out, true, "\xEF\xBF\xBD");
  return out;
}

std::string utf8ToSjis(std::string_view utf8) {
  std::string out;
  runIconv(utf8, kUtf8, kShiftJis, out, true, "?");
  return out;
}

}  // namespace orvo::platform
