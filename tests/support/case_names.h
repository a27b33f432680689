#pragma once
// Names and printed forms for the cases of value-parameterised tests: a
// failing case must be found again by its name, and read in the failure text,
// on every build (GoogleTest's default prints a case as its raw bytes).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace orvo::test {

// A test name made from a case's own text: letters and digits stay, every
// other run of characters becomes one '_'; never empty, at most 48 bytes.
std::string nameFromText(std::string_view text);

// Name generator for cases that carry a `name` field.
struct ByNameField {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

// Name generator for cases without a name: "<index>_<text>", where `text`
// picks the case's telling text. The index keeps two cases apart whose texts
// differ only in punctuation.
template <class TextOf>
auto numberedBy(TextOf textOf) {
  return [textOf](const auto& info) {
    return std::to_string(info.index) + "_" + nameFromText(textOf(info.param));
  };
}

// Writes a case as "{field, field, ...}", each field in GoogleTest's own
// printed form (texts quoted and escaped).
template <class... Fields>
void printFields(std::ostream* os, const Fields&... fields) {
  const char* separator = "";
  *os << '{';
  ((*os << separator << testing::PrintToString(fields), separator = ", "), ...);
  *os << '}';
}

}  // namespace orvo::test
