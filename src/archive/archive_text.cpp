/*
 * Walks text in an archive's code page one character at a time and converts it to and from UTF-16
 * or another page. NextArchiveChar sizes each character from the page's fixed unit width (2 or 4
 * bytes) or, on byte pages, from its lead byte. UntilNul, path splitting and upper-casing all
 * build on NextArchiveChar. AsciiInCodePage writes ASCII in the page's own units so that names can
 * be compared byte for byte.
 */
#include "archive/archive_text.h"

#include "platform/codepage.h"
#include "platform/utf16.h"

namespace orvo::archive {
namespace {

// Bytes per code unit; every page not listed here is read byte by byte, with lead bytes deciding
// the length.
std::size_t unitSize(int codePage) {
  switch (codePage) {
    case 1200:
    case 1201: return 2;
    case kArchiveUtf32Le:
    case kArchiveUtf32Be: return 4;
    default: return 1;
  }
}

bool bigEndian(int codePage) { return codePage == 1201 || codePage == kArchiveUtf32Be; }

// Assembles one unit in the page's byte order, e.g. bytes 41 00 give 0x0041 on page 1200 and
// 0x4100 on page 1201; the caller must ensure `unit` bytes remain.
std::uint32_t unitAt(int codePage, std::string_view text, std::size_t pos) {
  std::size_t n = unitSize(codePage);
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t b = static_cast<unsigned char>(text[pos + i]);
    v |= bigEndian(codePage) ? b << (8 * (n - 1 - i)) : b << (8 * i);
  }
  return v;
}

// Bytes of the double-byte character led by `lead`, for the East Asian pages.
std::size_t leadLength(int codePage, unsigned char lead) {
  switch (codePage) {
    case 936:
    case 949:
    case 950: return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
    // Length from the UTF-8 lead byte alone; a stray continuation byte (80 to BF) counts as one
    // byte.
    case 65001: return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    default:  // 932
      return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  }
}

// The platform's number for a code page.
int platformCodePage(int codePage) {
  if (codePage == kArchiveUtf32Le) return platform::kUtf32Le;
  if (codePage == kArchiveUtf32Be) return platform::kUtf32Be;
  return codePage;
}

}  // namespace

// Takes the header's value at full width, so a number whose low bits happen to match a listed page
// is still refused.
bool IsArchiveCodePage(std::uint64_t codePage) {
  switch (codePage) {
    case 932: case 936: case 949: case 950: case 1200: case 1201:
    case kArchiveUtf32Le: case kArchiveUtf32Be: case 65001:
      return true;
    default:
      return false;
  }
}

ArchiveChar NextArchiveChar(int codePage, std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {0, 0};
  std::size_t unit = unitSize(codePage);
  std::size_t left = text.size() - pos;
  if (unit > 1) {
    // Reports the remaining bytes, so a walk consumes them and then ends.
    if (left < unit) return {kMultiUnit, left};  // a broken last unit
    std::uint32_t v = unitAt(codePage, text, pos);
    if (v == 0) return {0, 0};
    // A high surrogate followed by a low one is a single 4-byte character; an unpaired high
    // surrogate is returned as its own unit.
    if (unit == 2 && v >= 0xD800 && v <= 0xDBFF && left >= 4) {
      std::uint32_t next = unitAt(codePage, text, pos + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) return {kMultiUnit, 4};
    }
    return {v, unit};
  }
  unsigned char lead = static_cast<unsigned char>(text[pos]);
  if (lead == 0) return {0, 0};
  std::size_t len = leadLength(codePage, lead);
  if (len == 1) return {lead, 1};
  // A character cut off by the end of the text takes only the bytes that are left.
  if (len > left) len = left;
  // A NUL inside the character ends the text before it.
  for (std::size_t i = 1; i < len; ++i) {
    if (text[pos + i] == 0) return {lead, 1};
  }
  return {kMultiUnit, len};
}

void AppendUpperChar(int codePage, std::string_view text, std::size_t pos, ArchiveChar c, std::string& out) {
  // Multi-unit characters carry kMultiUnit and never fall in this range, so their bytes are copied
  // unchanged.
  if (c.value >= 'a' && c.value <= 'z') {
    out += AsciiInCodePage(codePage, std::string(1, static_cast<char>(c.value - 32)));
  } else {
    out.append(text.substr(pos, c.length));
  }
}

// Places each ASCII byte in the low byte of a unit, e.g. "a" becomes 00 61 on page 1201 and 61 00
// 00 00 on kArchiveUtf32Le.
std::string AsciiInCodePage(int codePage, std::string_view ascii) {
  std::size_t unit = unitSize(codePage);
  if (unit == 1) return std::string(ascii);
  std::string out;
  for (char ch : ascii) {
    for (std::size_t i = 0; i < unit; ++i) {
      bool low = bigEndian(codePage) ? i == unit - 1 : i == 0;
      out += low ? ch : '\0';
    }
  }
  return out;
}

std::string_view UntilNul(int codePage, std::string_view text) {
  std::size_t pos = 0;
  while (true) {
    ArchiveChar c = NextArchiveChar(codePage, text, pos);
    if (c.length == 0) return text.substr(0, pos);
    pos += c.length;
  }
}

bool Utf16ToArchiveText(std::u16string_view text, int codePage, std::string& out) {
  return platform::utf16ToText(text, platformCodePage(codePage), out);
}

bool ArchiveTextToUtf16(std::string_view text, int codePage, std::u16string& out) {
  return platform::textToUtf16(text, platformCodePage(codePage), out);
}

// Identical pages are copied without calling the platform, so this case cannot fail.
bool ConvertArchiveText(std::string_view text, int fromCodePage, int toCodePage, std::string& out) {
  if (fromCodePage == toCodePage) {
    out.assign(text);
    return true;
  }
  return platform::convertText(text, platformCodePage(fromCodePage), platformCodePage(toCodePage), out);
}

}  // namespace orvo::archive
