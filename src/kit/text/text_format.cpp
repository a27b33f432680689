#include "kit/text/text_format.h"

#include <algorithm>
#include <cstdio>

namespace orvo::kit {
namespace {

bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

TextFormatter::TextFormatter() {
  printed_[0] = '\0';
  // The longest text: every byte of a full buffer becomes three.
  utf8_.reserve(kFormattedTextBytes * 3);
}

const std::string& TextFormatter::format(const char* sjisFormat, const double* values,
                                         int valueCount) {
  utf8_.clear();
  if (!sjisFormat) return utf8_;
  // The format reads at most valueCount doubles, all of them from here.
  double v[kMaxTextValues] = {};
  const int count = values ? std::clamp(valueCount, 0, kMaxTextValues) : 0;
  std::copy(values, values + count, v);
  const int length = std::snprintf(printed_, sizeof printed_, sjisFormat, v[0], v[1], v[2], v[3], v[4]);
  if (length < 0) return utf8_;
  std::string_view text(printed_, std::min(static_cast<std::size_t>(length), sizeof printed_ - 1));
  // A cut in the middle of a character drops its first half; a stray lead
  // byte in the text itself shows as U+FFFD.
  if (text.size() < static_cast<std::size_t>(length)) text = text.substr(0, wholeSjisLength(text));
  platform::sjisToUtf8(text, utf8_);
  return utf8_;
}

std::size_t wholeSjisLength(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t step = isSjisLead(static_cast<unsigned char>(text[at])) ? 2 : 1;
    if (at + step > text.size()) break;
    at += step;
  }
  return at;
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto byte = [&](std::size_t i) {
    return i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0u;
  };
  const unsigned lead = byte(at);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
  ++at;
  for (; extra > 0 && at < utf8.size(); --extra, ++at) cp = (cp << 6) | (byte(at) & 0x3F);
  return cp;
}

}  // namespace orvo::kit
