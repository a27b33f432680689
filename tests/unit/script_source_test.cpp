// Reading a source script into the line table, and the core file's image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core_file.h"
#include "engine/script_source.h"

namespace orvo {
namespace {

// Each test gets its own directory, named from the process ID and the test's name, so tests cannot
// see one another's files.
class ScriptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvo-src-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    // Binary mode writes CR, LF and Ctrl-Z bytes exactly as given.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  std::unique_ptr<ScriptLines> read(const std::string& bytes) {
    auto s = std::make_unique<ScriptLines>();
    platform::TextModeReader r;
    // EXPECT is used, not ASSERT, so the helper can still return the table after a failure.
    EXPECT_TRUE(r.open(write("src.txt", bytes)));
    EXPECT_TRUE(readScriptLines(r, *s));
    return s;
  }

  std::filesystem::path dir_;
};

TEST_F(ScriptFileTest, LinesFillSlotsTheWayTextModeReadsThem) {
  // "\r\n" ends a line, the empty line between keeps a slot, "\r" alone stays inside a line, and
  // the last line ends without a line feed.
  auto s = read("a\r\n\r\nb\rc\nlast");
  ASSERT_EQ(s->count, 4);
  EXPECT_STREQ(s->lines[0], "a");
  EXPECT_STREQ(s->lines[1], "");       // an empty line takes a slot
  EXPECT_STREQ(s->lines[2], "b\rc");   // a lone CR stays
  EXPECT_STREQ(s->lines[3], "last");   // no line feed at the end

  // The Ctrl-Z before "two" ends the input, so only "one" is read.
  auto z = read("one\n\x1Atwo\n");     // Ctrl-Z ends the file
  EXPECT_EQ(z->count, 1);
}

TEST_F(ScriptFileTest, LongLinesGoOnInTheNextSlots) {
  // Each slot holds 999 characters plus NUL: 999 + 999 + 502 = 2500, and the line feed ends the
  // third slot.
  auto s = read(std::string(2500, 'x') + "\n");
  ASSERT_EQ(s->count, 3);
  EXPECT_EQ(std::strlen(s->lines[0]), 999u);
  EXPECT_EQ(std::strlen(s->lines[1]), 999u);
  EXPECT_EQ(std::strlen(s->lines[2]), 502u);

  // 999 characters fill slot 0 before the line feed is reached, so the line feed alone makes slot
  // 1 an empty line.
  auto exact = read(std::string(999, 'y') + "\nz\n");
  ASSERT_EQ(exact->count, 3);
  EXPECT_STREQ(exact->lines[1], "");  // the line feed read on its own
  EXPECT_STREQ(exact->lines[2], "z");
}

TEST_F(ScriptFileTest, MoreLinesThanSlotsIsRefused) {
  std::string full, over;
  // Exactly kLineSlots lines fill the table; one more line must be refused.
  for (int i = 0; i < kLineSlots; ++i) full += "l\n";
  over = full + "extra\n";
  auto s = std::make_unique<ScriptLines>();
  platform::TextModeReader r;
  ASSERT_TRUE(r.open(write("full.txt", full)));
  EXPECT_TRUE(readScriptLines(r, *s));
  EXPECT_EQ(s->count, kLineSlots);

  auto t = std::make_unique<ScriptLines>();
  // The same reader opens a second file after the first.
  ASSERT_TRUE(r.open(write("over.txt", over)));
  EXPECT_FALSE(readScriptLines(r, *t));
}

TEST_F(ScriptFileTest, CoreImageRoundTripsAndShortOrDamagedCoresStayBounded) {
  auto s = std::make_unique<ScriptLines>();
  s->count = 2;
  std::strcpy(s->lines[0], "#AA@");
  std::strcpy(s->lines[1], "x");
  std::string core = (dir_ / "core").string();
  ASSERT_TRUE(saveCore(core, *s));
  // The image is 10,000,004 bytes though only two lines are used, so its size does not follow the
  // count.
  EXPECT_EQ(std::filesystem::file_size(core), 10'000'004u);
  auto back = std::make_unique<ScriptLines>();
  ASSERT_EQ(loadCore(core, *back), CoreLoad::Loaded);
  // make_unique value-initialises both tables, so the unused slots are zero on both sides and the
  // whole struct can be compared.
  EXPECT_EQ(std::memcmp(s.get(), back.get(), sizeof(ScriptLines)), 0);

  // Zero bytes: an empty script. A short file fills what it covers.
  auto empty = std::make_unique<ScriptLines>();
  EXPECT_EQ(loadCore(write("zero", ""), *empty), CoreLoad::Loaded);
  EXPECT_EQ(empty->count, 0);
  // A four-byte count of 1, then "hi" with no NUL; the NUL comes from the zeroed table.
  std::string shortCore("\x01\x00\x00\x00hi", 6);
  auto partial = std::make_unique<ScriptLines>();
  EXPECT_EQ(loadCore(write("short", shortCore), *partial), CoreLoad::Loaded);
  EXPECT_EQ(partial->count, 1);
  EXPECT_STREQ(partial->lines[0], "hi");

  // A slot without its NUL is cut; a count beyond the table is refused.
  std::string unterminated("\x01\x00\x00\x00", 4);
  unterminated += std::string(1000, 'q');
  auto cut = std::make_unique<ScriptLines>();
  EXPECT_EQ(loadCore(write("unterminated", unterminated), *cut), CoreLoad::Loaded);
  EXPECT_EQ(std::strlen(cut->lines[0]), 999u);
  auto bad = std::make_unique<ScriptLines>();
  EXPECT_EQ(loadCore(write("bad", std::string("\xff\xff\xff\xff", 4)), *bad), CoreLoad::BadCount);
  EXPECT_EQ(loadCore((dir_ / "missing").string(), *bad), CoreLoad::Missing);
}

}  // namespace
}  // namespace orvo
