#include "kit/sdl/resources/unread_model.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"

namespace orvo::sdl {
namespace {

// The bytes of the UTF-8 character starting with `lead`; the converter
// writes only whole, valid characters.
std::size_t characterBytes(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// C0, DEL and C1 (U+0080 to U+009F, written C2 80 to C2 9F).
bool isControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string readableLine(std::string_view sjis) {
  const std::string utf8 = platform::sjisToUtf8(sjis);
  std::string line;
  bool breakHeld = false;  // control characters since the last character kept
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t size = std::min(characterBytes(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    const std::string_view character(utf8.data() + at, size);
    at += size;
    if (isControl(character)) {
      breakHeld = true;
      continue;
    }
    if (breakHeld && !line.empty() && line.back() != ' ' && character != " ") line += ' ';
    breakHeld = false;
    line += character;
  }
  return line;
}

void sayModelUnread(std::string_view sjisName, std::string_view sjisWhy) {
  std::string why = readableLine(sjisWhy);
  if (why.empty()) why = "the model reader gave no reason";
  std::fprintf(stderr, "orvorun: cannot read the model %s: %s\n", readableLine(sjisName).c_str(), why.c_str());
}

}  // namespace orvo::sdl
