// The line a model that does not load leaves on stderr: whatever the reader
// said, one line of UTF-8 without control characters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/sdl/resources/unread_model.h"

namespace orvo::sdl {
namespace {

struct LineCase {
  const char* name;
  std::string said;  // Shift-JIS, as the reader sent it
  const char* shown;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ReadableLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadableLine, IsOneLineOfUtf8WithoutControlCharacters) {
  EXPECT_EQ(readableLine(GetParam().said), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ReadableLine,
    testing::Values(
        LineCase{"Empty", "", ""},
        LineCase{"OnlyBreaks", "\r\n\x1b\r\n", ""},
        LineCase{"LineBreaks", "first line\r\nsecond line\n", "first line second line"},
        LineCase{"BreakBesideSpaces", "one \n two", "one  two"},
        LineCase{"EscapeSequences", "\x1b[2Jgone\x1b[0m", "[2Jgone [0m"},
        LineCase{"TabsAndDelete", "a\tb\x7f", "a b"},
        LineCase{"ShiftJisName", "Unable to open file \"\x83\x82\x83\x66\x83\x8b.x\".",
                 "Unable to open file \"\xE3\x83\xA2\xE3\x83\x87\xE3\x83\xAB.x\"."},
        LineCase{"InvalidBytes", "bad \xFF here", "bad \xEF\xBF\xBD here"},
        LineCase{"CutInsideACharacter", "name \x83", "name \xEF\xBF\xBD"},
        LineCase{"NulInside", std::string("before\0after", 12), "before after"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::sdl
