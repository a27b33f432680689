/*
 * Builds test names one character at a time, capped at 48 bytes.
 */
#include "support/case_names.h"

namespace orvo::test {
namespace {

bool isPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string nameFromText(std::string_view text) {
  constexpr size_t kLongest = 48;
  std::string name;
  for (size_t i = 0; i < text.size() && name.size() < kLongest; ++i) {
    char c = text[i];
    // A '-' right before a digit reads as a sign: "-3" becomes "Minus3", and "a-3" becomes
    // "a_Minus3".
    bool minusSign = c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
    if (isPlain(c)) {
      name += c;
    } else if (minusSign) {
      if (!name.empty() && name.back() != '_') name += '_';
      name += "Minus";
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  // Adding "Minus" just under the cap can pass 48 bytes, so the name is cut back.
  if (name.size() > kLongest) name.resize(kLongest);
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "Blank" : name;
}

}  // namespace orvo::test
