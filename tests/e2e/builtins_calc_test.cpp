// Text, file and mathematics built-ins in a real run: scripts that save the
// main store and write text files, read back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;
// Every saved store must have exactly this size, so a short or partial save fails in run before
// any value is read.
constexpr size_t kStoreBytes = 2'662'152;

// A source-mode game: a window block, then the frame lines, then a line that
// saves the main store as "out.dat" and one that closes the window, then the
// closing lines.
class CalcGame : public ::testing::Test {
 protected:
  // `closingLines` come after OrvoCLOSE, so `frameLines` can open an if block that the closing
  // lines end. Then the save and the close happen only on the frame where the condition holds.
  void run(const std::string& frameLines, const std::string& closingLines = "") {
    dir.write("Debug.dbg", "2\n");
    dir.write("file.f", "game.txt\n");
    dir.writeSjis("game.txt", "Window{\r\nSize(64 ,48 )\r\n}Window\r\nOrvoStart{\r\n" + frameLines +
                                  "$28(out.dat )\r\nOrvoCLOSE\r\n" + closingLines);
    RunResult r = dir.run(kOrvorun);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    store = dir.read("out.dat");
    ASSERT_EQ(store.size(), kStoreBytes);
  }

  double number(int variable, int element = 0) const { return storedNumber(store, variable, element); }
  std::string text(int variable, int element = 0) const { return storedText(store, variable, element); }

  GameDir dir;
  std::string store;
};

// Doubles are compared bit for bit, so a result that is off in the last bit does not match the
// hex-float literal.
std::uint64_t bits(double value) {
  std::uint64_t b;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

TEST_F(CalcGame, MathematicsExamplesStoreTheirExactDoubles) {
  run(":3: = 60\r\n"
      ":5: = $13(:3: ) * 100 + 0\r\n"
      ":6: = $32(90\r\n"
      ":7: = $33(180\r\n"
      ":8: = $33(-90\r\n"
      ":9: = $63(90 ) * 1 + 0;\r\n"
      ":10: = $14(90 ) * 1 + 0;\r\n"
      ":11: = $31(1 ,0\r\n"
      ":12: = $31(0 ,-1\r\n"
      ":13: = $17(0 ,0 ,3 ,4 );\r\n"
      ":14: = $69(3d(1 ,2 ,3 ) ,3d(1 ,2 ,3 ) );\r\n"
      ":15: = $70(0 ,0 ,4 ,6 ,8 ,6 );\r\n"
      ":16: = $70(0 ,0 ,4 ,6 ,8 ,5.9 );\r\n"
      ":17: = $71(164 ,60 ,100 ,50 ,64 ,32 );\r\n"
      ":18: = $71(120 ,60 ,100 ,50 ,-64 ,32 );\r\n"
      ":19: = $40(-4 );\r\n"
      ":20: = $30(-2.5 );\r\n"
      ":21: = $64(2 ,10\r\n"
      ":22: = $62(60 ) * 100 + -50\r\n"
      ":23: = $16(4 ,4 ,1 );\r\n");
  // These exact doubles pin the last-bit rounding of each built-in, not only values that are
  // nearly right.
  EXPECT_EQ(bits(number(5)), bits(0x1.900000000000cp+5));  // about 50.000000000000085
  EXPECT_EQ(bits(number(6)), bits(0x1.d1a62633145cp-50));   // about 1.6e-15
  EXPECT_EQ(bits(number(7)), bits(0x1.d1a62633145cp-49));   // about 3.2e-15
  EXPECT_EQ(number(8), -1.0);
  EXPECT_EQ(number(9), -1.0);
  EXPECT_EQ(number(10), 1.0);
  EXPECT_EQ(bits(number(11)), bits(0x1.6800000000006p+6));  // about 90.00000000000009
  EXPECT_EQ(bits(number(12)), bits(0x1.6800000000006p+7));  // about 180.00000000000017
  EXPECT_EQ(number(13), 5.0);
  EXPECT_EQ(number(14), 0.0);
  EXPECT_EQ(number(15), 1.0);
  EXPECT_EQ(number(16), 0.0);
  EXPECT_EQ(number(17), 1.0);
  EXPECT_EQ(number(18), 0.0);
  // NaN never compares equal to itself, so EXPECT_EQ would fail here; isnan is used instead.
  EXPECT_TRUE(std::isnan(number(19)));
  EXPECT_EQ(number(20), 2.5);
  EXPECT_EQ(number(21), 1024.0);
  EXPECT_EQ(bits(number(22)), bits(0x1.8p-44));  // product rounded before the sum
  EXPECT_EQ(number(23), 4.0);
}

TEST_F(CalcGame, RandomNumbersStayOnTheirGrids) {
  // Two hundred frames, one roll of each kind per frame into element :4:;
  // the store is saved, and the window closed, on the last.
  run(":3:[:4:] = $16(1 ,6 ,1 );\r\n"
      ":5:[:4:] = $16(5 ,1 ,1 );\r\n"
      ":6:[:4:] = $16(0 ,1 ,10 );\r\n"
      ":7:[:4:] = $16(0 ,10 ,0.5 );\r\n"
      ":4: += 1\r\n"
      "if(:4: >= 200 ){\r\n",
      "}#\r\n");
  // Frame k writes element k and then raises the counter to k+1. On the frame where k is 199 the
  // counter reaches 200 and the save fires, so elements 0 to 199 are all filled.
  EXPECT_EQ(number(4), 200.0);
  std::set<double> die, down, tenths, twos;
  for (int i = 0; i < 200; ++i) {
    die.insert(number(3, i));
    down.insert(number(5, i));
    tenths.insert(number(6, i));
    twos.insert(number(7, i));
  }
  // With 200 rolls the test expects every allowed value to show up and nothing else.
  EXPECT_EQ(die, (std::set<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(down, (std::set<double>{2, 3, 4, 5}));
  // Each value must equal k/10 exactly for some k from 0 to 10. A sum that drifts, for example
  // 0.30000000000000004, fails here.
  for (double t : tenths) {
    double k = std::round(t * 10);
    EXPECT_TRUE(k >= 0 && k <= 10 && t == k / 10) << t;
  }
  // At least 8 of the 11 possible tenths must appear in 200 rolls.
  EXPECT_GE(tenths.size(), 8u);
  for (double t : twos) EXPECT_TRUE(t == 0 || t == 2 || t == 4 || t == 6 || t == 8 || t == 10) << t;
}

TEST_F(CalcGame, TextExamplesLeaveTheirTexts) {
  run("'1' = banana\r\n"
      "'1' = $41(a ,b )\r\n"
      "'2' = banana\r\n"
      "'2' = $41(a ,aa )\r\n"
      "'3' = aaa\r\n"
      "'3' = $43(a )\r\n"
      "'4' = aabb\r\n"
      "'4' = $43(ab )\r\n"
      "'5' = $42(%.1f--%.1f ,1.5 ,2 ,0 ,0 ,0 )\r\n"
      "'6' = $42(<<%g>> ,3 ,0 ,0 ,0 ,0 )\r\n"
      "'7' = $42(%g--%g ,12 ,34 ,0 ,0 ,0 )\r\n"
      ":9: = 7\r\n"
      "$44('7' ,%lf--%lf ,:10: ,:11: ,:9: ,:9: ,:9: )\r\n"
      "'8' = 3.9abc\r\n"
      ":12: = $45('8' )\r\n"
      ":13: = $45(-3.9 )\r\n"
      ":14: = $46('8' )\r\n"
      "'9' = $47(3.5 )\r\n"
      ":15: = -0.25\r\n"
      // The next line's plain " = " writes a stale source into the last
      // target row before $47 reads :15:; give it a row of its own.
      ":30: = 0\r\n"
      "'10' = $47(:15: )\r\n"
      ":16: = $48(2.7 )\r\n"
      ":17: = $48(-2.7 )\r\n"
      ":18: = $48(3e10 )\r\n"
      "'12' = $42(%d%s%n%g%g%g%g%g%g ,1 ,2 ,3 ,4 ,5 )\r\n");
  // Every "a" in banana is replaced: by "b" gives "bbnbnb", and by "aa" gives "baanaanaa".
  EXPECT_EQ(text(1), "bbnbnb");
  EXPECT_EQ(text(2), "baanaanaa");
  EXPECT_EQ(text(3), "");
  EXPECT_EQ(text(4), "ab");
  // In a format, "--" comes out as a space and "<<" and ">>" come out as parentheses: "%.1f--%.1f"
  // with 1.5 and 2 gives "1.5 2.0".
  EXPECT_EQ(text(5), "1.5 2.0");
  EXPECT_EQ(text(6), "(3)");
  // $44 reads "12 34" from '7' with two conversions, so only :10: and :11: change and :9: keeps
  // its 7.
  EXPECT_EQ(number(10), 12.0);
  EXPECT_EQ(number(11), 34.0);
  EXPECT_EQ(number(9), 7.0);
  // "3.9abc" truncates to 3, -3.9 to -3, and $46 reads the full 3.9.
  EXPECT_EQ(number(12), 3.0);
  EXPECT_EQ(number(13), -3.0);
  EXPECT_EQ(number(14), 3.9);
  EXPECT_EQ(text(9), "3.500000");
  EXPECT_EQ(text(10), "-0.250000");
  EXPECT_EQ(number(16), 2.0);
  EXPECT_EQ(number(17), -2.0);
  // 2.7 gives 2 and -2.7 gives -2. 3e10 does not fit the range and comes back as -2147483648.
  EXPECT_EQ(number(18), -2147483648.0);
  // "%d%s%n" stays literal, the five values fill five %g, and the sixth %g is left as it is.
  EXPECT_EQ(text(12), "%d%s%n12345%g");
}

TEST_F(CalcGame, FileBuiltinsWriteCrLfAndReadTheFirstLine) {
  // The file is written as "Data/Input.TXT" and read as "data\input.txt", so the name must match
  // despite the case and the backslash.
  dir.write("Data/Input.TXT", "hello world\r\nsecond\r\n");
  run("'1' = x=%.2f\\n\r\n"
      "$59(log.txt ,'1' ,1.5 ,0 ,0 ,0 )\r\n"
      "$59(log.txt ,'1' ,1.5 ,0 ,0 ,0 )\r\n"
      "$61(twice.txt ,'1' ,1.5 ,0 ,0 ,0 )\r\n"
      "$61(twice.txt ,'1' ,1.5 ,0 ,0 ,0 )\r\n"
      "$59(esc.txt ,a--b\\\\n<<%g>>\\n ,2 ,0 ,0 ,0 )\r\n"
      "'2' = $60(data\\input.txt )\r\n"
      "'3' = $60(log.txt )\r\n"
      "'4' = untouched\r\n"
      "'4' = $60(missing.txt )\r\n");
  // Writing twice with $59 leaves one line and $61 leaves two. Each "\n" in the format is written
  // as "\r\n".
  EXPECT_EQ(dir.read("log.txt"), "x=1.50\r\n");
  EXPECT_EQ(dir.read("twice.txt"), "x=1.50\r\nx=1.50\r\n");
  EXPECT_EQ(dir.read("esc.txt"), "a b,n(2)\r\n");
  // Only the first line is returned, ending in "\n" without the "\r".
  EXPECT_EQ(text(2), "hello world\n");
  EXPECT_EQ(text(3), "x=1.50\n");
  // A missing file leaves the target's earlier text in place.
  EXPECT_EQ(text(4), "untouched");
}

}  // namespace
}  // namespace orvo::test
