// File built-ins: the bytes that $59 and $61 leave in a file, and what $60
// reads back, in the Windows text mode that games rely on.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace orvo::test {
namespace {

// Each test gets a fresh temporary directory, whose path is put into script words, and the
// directory is removed in the destructor.
class FileBuiltin : public EngineTest {
 protected:
  // A script line holding "if" runs no built-in, so neither may the path.
  FileBuiltin() {
    for (;;) {
      dir_ = makeTempDir("orvo_files_");
      if (dir_.find("if") == std::string::npos) break;
      // A rejected directory is removed before drawing another, so none are left behind.
      std::filesystem::remove_all(dir_);
    }
  }
  ~FileBuiltin() override { std::filesystem::remove_all(dir_); }

  // A path in this test's directory, as a script word.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Reads in binary mode, so the CR LF pairs the built-ins write are seen as they are. A file that
  // does not exist reads as the empty string.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Writes in binary mode so that bytes such as "\r\n", "\x1a" and NUL reach the file unchanged.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

  // Installs the script and runs one frame of it.
  void frame(const std::vector<std::string>& lines) {
    setScript(lines);
    frameLines();
  }

 private:
  std::string dir_;
};

// --- $59 write, $61 append ----------------------------------------------------------

TEST_F(FileBuiltin, WriteReplacesTheFileAndStoresNewlinesAsCrLf) {
  setText(1, "x=%.2f\\n");  // a backslash and "n", as a script writes it
  frame({"$59(" + path("log.txt") + " ,'1' ,1.5 ,0 ,0 ,0 )"});
  EXPECT_EQ(read("log.txt"), "x=1.50\r\n");
  // A second frame rewrites the file, so it still holds one line, not two.
  frameLines();
  EXPECT_EQ(read("log.txt"), "x=1.50\r\n");
}

TEST_F(FileBuiltin, AppendCreatesTheFileThenAddsToIt) {
  setText(1, "x=%.2f\\n");
  frame({"$61(" + path("log.txt") + " ,'1' ,1.5 ,0 ,0 ,0 )"});
  // The second frame adds to the file the first frame created.
  frameLines();
  EXPECT_EQ(read("log.txt"), "x=1.50\r\nx=1.50\r\n");
}

struct WriteCase {
  const char* name;
  const char* format;  // as the script writes the word
  const char* values;
  const char* bytes;   // of the file written
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  printFields(os, c.name, c.format, c.values, c.bytes);
}

class WriteFormat : public FileBuiltin, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteFormat, WritesTheCheckedFormat) {
  const WriteCase& c = GetParam();
  // The format word follows the path, and the values fill the four number slots.
  frame({"$59(" + path("out.txt") + " ," + c.format + " ," + c.values + " )"});
  EXPECT_EQ(read("out.txt"), c.bytes);
}

// "--" in the format writes a blank and "\\n" writes CR LF. Only double conversions such as %g and
// %.2f take values, at most four of them. "%%" gives one percent sign.
INSTANTIATE_TEST_SUITE_P(
    Formats, WriteFormat,
    ::testing::Values(WriteCase{"Blank", "a--%g", "1 ,0 ,0 ,0", "a 1"},
                      // The backslash pair becomes a comma before the newline escape is seen.
                      WriteCase{"CommaBeforeNewline", "a\\\\n", "0 ,0 ,0 ,0", "a,n"},
                      WriteCase{"TwoLines", "%g\\n%g\\n", "1 ,2 ,0 ,0", "1\r\n2\r\n"},
                      WriteCase{"FourValues", "%g%g%g%g", "1 ,2 ,3 ,4", "1234"},
                      // A fifth conversion has no value: it is written as it stands.
                      WriteCase{"FifthConversion", "%g%g%g%g%g", "1 ,2 ,3 ,4", "1234%g"},
                      WriteCase{"NoDoubleKinds", "%s%d%n", "1 ,2 ,3 ,4", "%s%d%n"},
                      WriteCase{"Percent", "50%%", "0 ,0 ,0 ,0", "50%"}),
    ByNameField());

TEST_F(FileBuiltin, NameIsTakenByteForByteWithoutEscapes) {
  // In the name, "%d" and "--" stay literal, unlike in the format word.
  frame({"$59(" + path("a%d--b.txt") + " ,x ,0 ,0 ,0 ,0 )"});
  EXPECT_EQ(read("a%d--b.txt"), "x");
}

// Only the text up to the first blank becomes the name, so "my" is created and "my file.txt" is
// not.
TEST_F(FileBuiltin, NameFromAVariableIsItsFirstWord) {
  setText(2, (path("my") + " file.txt").c_str());
  frame({"$59('2' ,x ,0 ,0 ,0 ,0 )"});
  EXPECT_EQ(read("my"), "x");
  EXPECT_FALSE(exists("my file.txt"));
}

TEST_F(FileBuiltin, NameGoesToWordElevenAndAnEmptyElementLeavesIt) {
  // The first line leaves its path in word 11. On the second line text 5 is empty, so that path is
  // kept and "b" replaces the file's content.
  frame({"$59(" + path("first.txt") + " ,a ,0 ,0 ,0 ,0 )", "$59('5' ,b ,0 ,0 ,0 ,0 )"});
  EXPECT_EQ(std::string(engine.ops.var[11]), path("first.txt"));
  EXPECT_EQ(read("first.txt"), "b");
}

TEST_F(FileBuiltin, FileThatCannotBeOpenedIsSkipped) {
  // The parent directories do not exist, so the open fails and nothing is created.
  frame({"$59(" + path("missing/dir/out.txt") + " ,x ,0 ,0 ,0 ,0 )"});
  EXPECT_FALSE(exists("missing"));
}

// --- $60 first line -------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string bytes;     // of the file; "-" for no file
  std::string expected;  // text variable 1 afterwards; it holds "old" before
};

void PrintTo(const ReadCase& c, std::ostream* os) { printFields(os, c.name, c.bytes, c.expected); }

class ReadFirstLine : public FileBuiltin, public ::testing::WithParamInterface<ReadCase> {};

// Text 1 starts as "old", so the cases that must leave the target alone can be told apart from an
// empty read.
TEST_P(ReadFirstLine, StoresTheLineWithItsNewline) {
  const ReadCase& c = GetParam();
  if (c.bytes != "-") write("in.txt", c.bytes);
  setText(1, "old");
  frame({"'1' = $60(" + path("in.txt") + " )"});
  EXPECT_EQ(std::string(text(1)), c.expected);
}

// CR LF becomes one "\n", while a lone CR stays. The line stops after 63 bytes, and a two-byte
// character that would straddle the cut is left out whole, which leaves 62 bytes. Ctrl-Z ends the
// file and NUL ends the text. An empty, Ctrl-Z-first or missing file leaves the target as it was.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFirstLine,
    ::testing::Values(
        ReadCase{"CrLfBecomesOneNewline", "hello world\r\nsecond\r\n", "hello world\n"},
        ReadCase{"LastLineWithoutNewline", "end", "end"},
        ReadCase{"LoneCarriageReturnStays", "a\rb\r\n", "a\rb\n"},
        ReadCase{"LongLineIsCut", std::string(100, 'x') + "\r\n", std::string(63, 'x')},
        ReadCase{"CharacterAtTheCutIsLeftOut", std::string(62, 'x') + "\x82\xa0\r\n",
                 std::string(62, 'x')},
        ReadCase{"CtrlZEndsTheFile",
                 "ab\x1a"
                 "cd\r\n",
                 "ab"},
        ReadCase{"NulEndsTheText", std::string("ab\0cd\n", 6), "ab"},
        ReadCase{"EmptyFileLeavesTheTarget", "", "old"},
        ReadCase{"CtrlZFirstLeavesTheTarget",
                 "\x1a"
                 "abc",
                 "old"},
        ReadCase{"MissingFileLeavesTheTarget", "-", "old"}),
    ByNameField());

// Unlike $59, $60 takes the whole element as the name, blank included.
TEST_F(FileBuiltin, ReadNameFromAVariableIsTheWholeElement) {
  write("my file.txt", "inside\r\n");
  setText(2, path("my file.txt").c_str());
  frame({"'1' = $60('2' )"});
  EXPECT_STREQ(text(1), "inside\n");
}

// The file is created only under the name with the blank. Reading "parsed" shows that $60 opens
// the name as the reference parse rewrote it.
TEST_F(FileBuiltin, ReadNameIsParsedAsAReferenceFirst) {
  write("a ]", "parsed\n");  // the parse puts a blank before the "]"
  frame({"'1' = $60(" + path("a]") + " )"});
  EXPECT_STREQ(text(1), "parsed\n");
}

// "x" has no apostrophe, so the line goes to text 3, the row the previous line's "'3' = abc" left
// behind.
TEST_F(FileBuiltin, ReadTargetWithoutApostropheUsesTheLastTextRow) {
  write("in.txt", "line\n");
  frame({"'3' = abc", "x = $60(" + path("in.txt") + " )"});
  EXPECT_STREQ(text(3), "line\n");
}

// Traces both built-ins: 2.5 with %.3f gives "2.500", -1 with %g gives "-1", each "--" gives a
// blank and "\\n" gives CR LF. Reading back stops at that newline and stores it as a single "\n".
TEST_F(FileBuiltin, WrittenTextReadsBack) {
  frame({"$59(" + path("round.txt") + " ,%.3f--%g\\n--tail ,2.5 ,-1 ,0 ,0 )",
         "'1' = $60(" + path("round.txt") + " )"});
  EXPECT_EQ(read("round.txt"), "2.500 -1\r\n tail");
  EXPECT_STREQ(text(1), "2.500 -1\n");
}

}  // namespace
}  // namespace orvo::test
