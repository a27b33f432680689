// The checked copies of script formats: what is kept, what is neutralised,
// and that a cut never leaves half a conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/format_check.h"
#include "support/case_names.h"

namespace orvo {
namespace {

// format goes in and max is the number of conversions allowed; checked is the expected output, and
// kept is the expected count of conversions left active.
struct CheckCase {
  const char* format;
  int max;
  const char* checked;
  int kept;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  test::printFields(os, c.format, c.max, c.checked, c.kept);
}

class PrintFormatCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PrintFormatCheck, KeepsDoubleConversionsUpToTheCount) {
  const CheckCase& c = GetParam();
  char out[kCheckedFormatBytes];
  // The streamed format names the failing case in gtest's message.
  EXPECT_EQ(checkPrintFormat(c.format, c.max, out, sizeof out), c.kept) << c.format;
  EXPECT_STREQ(out, c.checked) << c.format;
}

// Only double conversions pass, with the l modifier or none, with flags and with a width and
// precision of modest size. h, L, ll and j modifiers, positional "1$", the "'" flag, star widths,
// four-digit widths and a lone trailing "%" are all turned to text. With max 1, "%f%f" keeps the
// first conversion and doubles the "%" of the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFormatCheck,
    ::testing::Values(CheckCase{"plain text", 5, "plain text", 0},
                      CheckCase{"%f%e%g%F%E%G", 6, "%f%e%g%F%E%G", 6},
                      CheckCase{"%-+ #0123.456lf", 1, "%-+ #0123.456lf", 1},
                      CheckCase{"%f%f", 1, "%f%%f", 1}, CheckCase{"%%%f", 0, "%%%%f", 0},
                      CheckCase{"%1234f%.1234f", 2, "%%1234f%%.1234f", 0},
                      CheckCase{"%*f%.*f", 2, "%%*f%%.*f", 0},
                      CheckCase{"%hf%Lf%llf%jf", 4, "%%hf%%Lf%%llf%%jf", 0},
                      CheckCase{"%a%d%i%u%s%c%p%n%m%C%S", 11, "%%a%%d%%i%%u%%s%%c%%p%%n%%m%%C%%S",
                                0},
                      CheckCase{"%1$f", 1, "%%1$f", 0}, CheckCase{"%'f", 1, "%%'f", 0},
                      CheckCase{"end%", 1, "end%%", 0}, CheckCase{"%", 1, "%%", 0}),
    test::numberedBy([](const CheckCase& c) { return c.format; }));

// With 6 bytes, "ab%5.2f" needs 7 plus the terminator, so the whole conversion is dropped rather
// than cut. With 3 bytes, "a%%" would need 4.
TEST(PrintFormatCheck, CutsOnlyBetweenWholeTokens) {
  char out[6];
  EXPECT_EQ(checkPrintFormat("ab%5.2fcd", 1, out, sizeof out), 0);
  EXPECT_STREQ(out, "ab");  // "%5.2f" does not fit whole
  EXPECT_EQ(checkPrintFormat("a%d", 1, out, 3), 0);
  EXPECT_STREQ(out, "a");  // nor does the doubled "%"
}

class ScanFormatCheck : public ::testing::TestWithParam<CheckCase> {};

// Unlike the print check, the scan check ends the copy at the first conversion it refuses, so
// nothing after it is kept.
TEST_P(ScanFormatCheck, KeepsStoredDoublesUpToTheCountAndStopsAtAnythingElse) {
  const CheckCase& c = GetParam();
  char out[kCheckedFormatBytes];
  EXPECT_EQ(checkScanFormat(c.format, c.max, out, sizeof out), c.kept) << c.format;
  EXPECT_STREQ(out, c.checked) << c.format;
}

// Suppressed conversions of any kind are kept and not counted; only %l with e, f, g or their
// capitals counts. %f, a zero or four-digit width, %*n, %*m, %*a and an unclosed set all end the
// copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFormatCheck,
    ::testing::Values(
        CheckCase{"x %lf, %le %lg%lE%lF%lG", 6, "x %lf, %le %lg%lE%lF%lG", 6},
        CheckCase{"%12lf%%", 1, "%12lf%%", 1}, CheckCase{"%lf %lf", 1, "%lf ", 1},
        CheckCase{"%*d%*5s%*c%*hhx%*Lf%*[^]a]%*[]]%lf", 1, "%*d%*5s%*c%*hhx%*Lf%*[^]a]%*[]]%lf", 1},
        CheckCase{"a%f", 1, "a", 0}, CheckCase{"a%d", 1, "a", 0}, CheckCase{"a%s", 1, "a", 0},
        CheckCase{"a%llf", 1, "a", 0}, CheckCase{"a%Lf", 1, "a", 0}, CheckCase{"a%0lf", 1, "a", 0},
        CheckCase{"a%1000lf", 1, "a", 0}, CheckCase{"a%*n", 1, "a", 0},
        CheckCase{"a%*ms", 1, "a", 0}, CheckCase{"a%*as", 1, "a", 0},
        CheckCase{"a%*[xy", 1, "a", 0}, CheckCase{"a%1$lf", 1, "a", 0}, CheckCase{"a%", 1, "a", 0}),
    test::numberedBy([](const CheckCase& c) { return c.format; }));

// The return is the full length the output would have, as with snprintf. "1.5 2.5 %g" gives 10,
// and "1.5|2.5" gives 7 even though the 4-byte buffer holds only "1.5". The third %g has no value,
// so it stays text.
TEST(ScriptFormat, PrintReadsOnlyTheValuesItWasGiven) {
  const double values[2] = {1.5, 2.5};
  char out[64];
  EXPECT_EQ(printScriptFormat(out, sizeof out, "%g %g %g", values, 2), 10u);
  EXPECT_STREQ(out, "1.5 2.5 %g");
  EXPECT_EQ(printScriptFormat(out, 4, "%g|%g", values, 2), 7u);
  EXPECT_STREQ(out, "1.5");
}

// Only two targets are given, so the third stays -1. An empty source gives 0 rather than a
// negative count.
TEST(ScriptFormat, ScanStoresOnlyIntoTheTargetsItWasGiven) {
  double targets[3] = {-1, -1, -1};
  EXPECT_EQ(scanScriptFormat("1 2 3", "%lf %lf %lf", targets, 2), 2);
  EXPECT_EQ(targets[0], 1.0);
  EXPECT_EQ(targets[1], 2.0);
  EXPECT_EQ(targets[2], -1.0);
  EXPECT_EQ(scanScriptFormat("", "%lf", targets, 1), 0);
}

}  // namespace
}  // namespace orvo
