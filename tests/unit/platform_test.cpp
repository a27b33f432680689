// Operating-system services: code pages, text mode, Windows-style file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/text_mode.h"

namespace orvo::platform {
namespace {

TEST(CodePageTest, ConvertsEveryListedCodePageBothWays) {
  struct Case {
    int codePage;
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {kShiftJis, "日本", "\x93\xfa\x96\x7b"},
      {kGbk, "中文", "\xd6\xd0\xce\xc4"},
      {kKorean, "한", "\xc7\xd1"},
      {kBig5, "中", "\xa4\xa4"},
      {kWestern, "é€", "\xe9\x80"},
      {kUtf8, "añ", "a\xc3\xb1"},
      {kUtf16Le, "A日", std::string("A\0\xe5\x65", 4)},
      {kUtf16Be, "A日", std::string("\0A\x65\xe5", 4)},
      {kUtf32Le, "A", std::string("A\0\0\0", 4)},
      {kUtf32Be, "A", std::string("\0\0\0A", 4)},
  };
  // The same out string is reused; each case must convert to the bytes and back to the same UTF-8.
  for (const Case& c : cases) {
    std::string out;
    // The case's code page streamed after the check names the page that failed.
    EXPECT_TRUE(convertText(c.utf8, kUtf8, c.codePage, out)) << c.codePage;
    EXPECT_EQ(out, c.bytes) << c.codePage;
    EXPECT_TRUE(convertText(c.bytes, c.codePage, kUtf8, out)) << c.codePage;
    EXPECT_EQ(out, c.utf8) << c.codePage;
  }
}

TEST(CodePageTest, RefusesUnknownPagesAndInvalidInput) {
  std::string out;
  // 437 is not among the listed pages, so it is refused whatever the input.
  EXPECT_FALSE(isKnownCodePage(437));
  EXPECT_FALSE(convertText("a", 437, kUtf8, out));
  EXPECT_FALSE(convertText("\x82", kShiftJis, kUtf8, out));  // a lead byte alone
  // The lenient forms used for display and names go on past damage.
  EXPECT_EQ(sjisToUtf8("a\x82"), "a\xEF\xBF\xBD");
  // The four-byte sequence between 'a' and 'b' has no Shift-JIS form and becomes one '?'.
  EXPECT_EQ(utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a?b");  // no Shift-JIS form
  EXPECT_EQ(utf8ToSjis("\\"), "\\");
}

TEST(TextModeTest, DropsCrBeforeLfAndEndsAtCtrlZ) {
  // Only a CR right before an LF is dropped: "\r\r\n" keeps its first CR, and a lone "\r" stays.
  EXPECT_EQ(fromTextMode("a\r\nb\r\r\nc\rd"), "a\nb\r\nc\rd");
  // The explicit length 3 keeps "y" after the Ctrl-Z, so the test shows that it is cut.
  EXPECT_EQ(fromTextMode(std::string("x\x1Ay", 3)), "x");
  EXPECT_EQ(toTextMode("a\nb\n"), "a\r\nb\r\n");
}

TEST(TextModeTest, ReadLineBehavesLikeFgets) {
  auto dir = std::filesystem::temp_directory_path() / ("orvo-tm-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "f.txt", std::ios::binary) << "abcdef\r\ng";
  TextModeReader r;
  ASSERT_TRUE(r.open((dir / "f.txt").string()));
  // Four bytes hold at most three characters plus the NUL, as with fgets: "abc", "def", then the
  // CR LF read as "\n", then "g" with no line end, then false at the end.
  char buf[4];
  ASSERT_TRUE(r.readLine(buf, sizeof buf));
  EXPECT_STREQ(buf, "abc");
  ASSERT_TRUE(r.readLine(buf, sizeof buf));
  EXPECT_STREQ(buf, "def");
  ASSERT_TRUE(r.readLine(buf, sizeof buf));
  EXPECT_STREQ(buf, "\n");
  ASSERT_TRUE(r.readLine(buf, sizeof buf));
  EXPECT_STREQ(buf, "g");
  EXPECT_FALSE(r.readLine(buf, sizeof buf));
  std::filesystem::remove_all(dir);
}

TEST(FilesTest, ResolvesWindowsNamesCaseInsensitively) {
  auto dir = std::filesystem::temp_directory_path() / ("orvo-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Data" / "日本");
  std::ofstream(dir / "Data" / "日本" / "Save.DAT") << "x";

  // resolvePath takes Shift-JIS bytes, so the UTF-8 name is converted first; every component is
  // matched regardless of case to the spelling on disk.
  EXPECT_EQ(resolvePath(utf8ToSjis(dir.string() + "\\data\\日本\\save.dat")),
            (dir / "Data" / "日本" / "Save.DAT").string());
  // A new file keeps its name as written inside the resolved directory.
  EXPECT_EQ(resolvePath(utf8ToSjis(dir.string() + "/DATA/New.txt")), (dir / "Data" / "New.txt").string());
  // An empty name resolves to an empty one.
  EXPECT_EQ(resolvePath(""), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvo::platform
