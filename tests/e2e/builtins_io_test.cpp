// Resource loads, sound and input built-ins in a headless run: what they leave
// in the main store, read back from a store file the script saves.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

// The script is written as given, with no encoding or line-end change. An empty result means no
// store was saved, so the caller's size check fails.
std::string runAndReadStore(const std::string& script) {
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt", script);
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  if (!dir.exists("store.dat")) return {};
  return dir.read("store.dat");
}

TEST(BuiltinsIoRun, FailedLoadsStoreMinusOneAndASoundItsFrequencyBeside) {
  std::string store = runAndReadStore(
      "Window{\r\n"
      "Size(640 ,480 );\r\n"
      "}Window\r\n"
      ":2:[4] = Loadsound(missing.wav );\r\n"
      ":3: = Loadgraph(missing.png );\r\n"
      ":5: = Loadmodel3D(missing.mv1 );\r\n"
      ":4: = 7\r\n"
      ":4: = Loadfont(Sans-Serif ,24 ,3 ,6 );\r\n"
      ":11: = 5\r\n"
      ":10:[999] = Loadsound(other.wav );\r\n"
      "$18(:2:[4] ,1 );\r\n"
      "OrvoStart{\r\n"
      "$28(store.dat );\r\n"
      "OrvoCLOSE\r\n");
  ASSERT_EQ(store.size(), kStoreSize);
  EXPECT_EQ(storedNumber(store, 2, 4), -1.0);
  // A loaded sound's frequency lands in the element after its handle.
  EXPECT_EQ(storedNumber(store, 2, 5), -1.0);  // the kit's frequency for no sound
  EXPECT_EQ(storedNumber(store, 3, 0), -1.0);
  EXPECT_EQ(storedNumber(store, 5, 0), -1.0);
  EXPECT_EQ(storedNumber(store, 4, 0), 7.0);   // font type 6 creates nothing
  EXPECT_EQ(storedNumber(store, 10, 999), -1.0);
  EXPECT_EQ(storedNumber(store, 11, 0), 5.0);  // no frequency past the last element
}

TEST(BuiltinsIoRun, DateFillsSixElementsAndStopsAtTheEndOfTheStore) {
  // The time is read before and after the run, so a run that crosses a month or year boundary
  // still passes.
  const std::time_t before = std::time(nullptr);
  std::string store = runAndReadStore(
      "Window{\r\n"
      "}Window\r\n"
      "OrvoStart{\r\n"
      ":6:[2] = $77();\r\n"
      ":300:[997] = $77();\r\n"
      ":8: = $15();\r\n"
      ":9: = $66();\r\n"
      "$28(store.dat );\r\n"
      "OrvoCLOSE\r\n");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(store.size(), kStoreSize);
  std::tm first{}, last{};
  localtime_r(&before, &first);
  localtime_r(&after, &last);
  const double year = storedNumber(store, 6, 2);
  EXPECT_TRUE(year == first.tm_year + 1900 || year == last.tm_year + 1900) << year;
  const double month = storedNumber(store, 6, 3);
  EXPECT_TRUE(month == first.tm_mon + 1 || month == last.tm_mon + 1) << month;
  // These are the ranges for day, hour, minute and second, with 60 allowing a leap second.
  const double limits[][2] = {{1, 31}, {0, 23}, {0, 59}, {0, 60}};
  for (int i = 0; i < 4; ++i) {
    const double v = storedNumber(store, 6, 4 + i);
    EXPECT_GE(v, limits[i][0]) << i;
    EXPECT_LE(v, limits[i][1]) << i;
  }
  // Element 8 stays 0, so the date filled elements 2 to 7 and no more.
  EXPECT_EQ(storedNumber(store, 6, 8), 0.0);
  EXPECT_EQ(storedNumber(store, 300, 997), year);
  // From element 997 only three elements fit: year, month and day. Element 999 therefore holds the
  // day, the same value as :6:[4].
  EXPECT_EQ(storedNumber(store, 300, 999), storedNumber(store, 6, 4));
  // No button is held and the wheel never turned.
  EXPECT_EQ(storedNumber(store, 8, 0), 0.0);
  EXPECT_EQ(storedNumber(store, 9, 0), 0.0);
}

}  // namespace
}  // namespace orvo::test
