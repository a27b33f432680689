/*
 * Converts between UTF-16, UTF-8 and code-page text. UTF-8 and UTF-16 are converted one code point
 * at a time. Code pages go through convertText in codepage.h, with UTF-16 carried as little-endian
 * bytes, so toBytes and the loop in textToUtf16 pack and unpack char16_t values low byte first.
 */
#include "platform/utf16.h"

#include "platform/codepage.h"

namespace orvo::platform {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    // Example: U+1F600 minus 0x10000 is 0xF600. Its high 10 bits, 0x3D, give 0xD83D, and its low
    // 10 bits, 0x200, give 0xDE00.
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

std::string toBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t u : text) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // The reserve fits mostly ASCII text; the string grows for longer forms.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // A high surrogate is joined only when a low one follows it, and the pair is consumed as one
      // character.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // Lone continuation bytes and the lead bytes 0xC0 and 0xC1 get length 0 and become U+FFFD.
    size_t len = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
    // A sequence cut off by the end of the text is also invalid.
    bool ok = len != 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
               (len == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
      ok = false;
    }
    if (!ok) {
      appendUtf16(out, 0xFFFD);
      // An invalid sequence costs one replacement and advances a single byte, so the next byte is
      // examined afresh as a possible lead.
      ++i;
      continue;
    }
    appendUtf16(out, c);
    i += len;
  }
  return out;
}

bool textToUtf16(std::string_view text, int codePage, std::u16string& out) {
  out.clear();
  std::string bytes;
  if (codePage == kUtf16Le) {
    bytes.assign(text);
  } else if (!convertText(text, codePage, kUtf16Le, bytes)) {
    return false;
  }
  // An odd number of bytes cannot be UTF-16, so the conversion fails.
  if (bytes.size() % 2 != 0) return false;
  out.resize(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return true;
}

bool utf16ToText(std::u16string_view text, int codePage, std::string& out) {
  out.clear();
  if (codePage == kUtf16Le) {
    out = toBytes(text);
    return true;
  }
  return convertText(toBytes(text), kUtf16Le, codePage, out);
}

size_t utf16Length(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace orvo::platform
