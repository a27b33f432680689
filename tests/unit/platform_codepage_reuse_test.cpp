// Conversion descriptors are kept and reused: a conversion must never see
// the state that an earlier one, failed or on another thread, left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"

namespace orvo::platform {
namespace {

TEST(CodePageReuse, AFailedConversionLeavesTheNextOneWhole) {
  std::string out;
  // Cut inside a character, and a byte that is no lead of any character.
  EXPECT_FALSE(convertText("\x93", kShiftJis, kUtf8, out));
  EXPECT_FALSE(convertText(std::string("A\0\xD8", 3), kUtf16Le, kUtf8, out));
  EXPECT_TRUE(convertText("\x93\xfa", kShiftJis, kUtf8, out));
  EXPECT_EQ(out, "日");
  EXPECT_TRUE(convertText(std::string("B\0", 2), kUtf16Le, kUtf8, out));
  EXPECT_EQ(out, "B");
}

TEST(CodePageReuse, ThreadsConvertSideBySide) {
  // Each thread converts both ways between its own pair and UTF-8, many
  // times, with a failing conversion between; every result must be exact.
  struct Pair {
    int codePage;
    std::string utf8;
    std::string bytes;
  };
  const Pair pairs[] = {{kShiftJis, "日本語のテキスト", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67"},
                        {kUtf16Le, "AB日", std::string("A\0B\0\xe5\x65", 6)},
                        {kShiftJis, "ab", "ab"},
                        {kWestern, "é€", "\xe9\x80"}};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (const Pair& pair : pairs) {
    threads.emplace_back([&wrong, pair] {
      std::string out;
      for (int i = 0; i < 2000; ++i) {
        if (!convertText(pair.utf8, kUtf8, pair.codePage, out) || out != pair.bytes) ++wrong;
        if (!convertText(pair.bytes, pair.codePage, kUtf8, out) || out != pair.utf8) ++wrong;
        if (convertText("\xff", kUtf8, pair.codePage, out)) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace orvo::platform
