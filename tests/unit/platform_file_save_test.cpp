// Saves that survive write errors, and reads that take regular files only.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_save.h"
#include "platform/files.h"
#include "platform/plain_file.h"
#include "platform/text_mode.h"
#include "platform/utf16.h"
#include "support/case_names.h"
#include "support/file_faults.h"
#include "support/game_dir.h"

namespace orvo::platform {
namespace {

using test::FileSizeLimit;
using test::GameDir;

// The names in a directory, so that a test sees a temporary file left over.
std::string listing(const GameDir& dir) {
  // Each name is followed by a space, so comparing against "save.dat " fails if a temporary file
  // stays beside the target.
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names += entry.path().filename().string() + " ";
  }
  return names;
}

// Keeps only the permission and special bits (07777) and drops the file-type bits, so a regular
// file set to 0640 compares equal to 0640; if stat fails, the zeroed struct gives 0.
mode_t permissions(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(FileSave, ReplacesTheWholeFileAndKeepsItsPermissions) {
  GameDir dir;
  dir.write("save.dat", "an older and longer content");
  ::chmod(dir.file("save.dat").c_str(), 0640);
  // The old content is longer than "new", so a save that overwrote in place without shortening the
  // file would leave its tail behind.
  ASSERT_TRUE(saveWholeFile(dir.file("save.dat"), "new"));
  EXPECT_EQ(dir.read("save.dat"), "new");
  EXPECT_EQ(permissions(dir.file("save.dat")), 0640u);
  EXPECT_EQ(listing(dir), "save.dat ");

  // The explicit length 3 keeps the embedded NUL, which a plain C string would cut off; this also
  // saves to a name that does not exist yet.
  ASSERT_TRUE(saveWholeFile(dir.file("fresh.dat"), std::string("a\0b", 3)));
  EXPECT_EQ(dir.read("fresh.dat"), std::string("a\0b", 3));
}

TEST(FileSave, ASymbolicLinkStaysAndItsFileIsReplaced) {
  GameDir dir;
  dir.write("real/save.dat", "old");
  // The relative target resolves against the link's own directory, which is the game directory.
  std::filesystem::create_symlink("real/save.dat", dir.file("link.dat"));
  ASSERT_TRUE(saveWholeFile(dir.file("link.dat"), "new"));
  // Replacing the name itself would leave a regular file here instead of the link.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
  EXPECT_EQ(dir.read("real/save.dat"), "new");
}

// Writes beyond 1,000 bytes fail, as on a full disk.
TEST(FileSave, AFailedSaveKeepsThePreviousFileByteForByte) {
  GameDir dir;
  const std::string previous(4000, 'o');
  dir.write("save.dat", previous);
  {
    // The limit lives only inside the braces, so the checks below read the files with no limit in
    // force.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(saveWholeFile(dir.file("save.dat"), std::string(3000, 'n')));
    // A failed first save must not leave new.dat or a temporary file behind.
    EXPECT_FALSE(saveWholeFile(dir.file("new.dat"), std::string(3000, 'n')));
  }
  EXPECT_EQ(dir.read("save.dat"), previous);
  EXPECT_EQ(listing(dir), "save.dat ");
}

TEST(FileSave, AnAppendThatCannotCompleteIsCutBack) {
  GameDir dir;
  dir.write("log.txt", "line\r\n");
  {
    FileSizeLimit limit(1000);
    // 3000 bytes pass the 1000-byte limit, so the log must be cut back to its 6 bytes and not keep
    // part of the append.
    EXPECT_FALSE(appendToFile(dir.file("log.txt"), std::string(3000, 'x')));
    EXPECT_FALSE(appendToFile(dir.file("new.txt"), std::string(3000, 'x')));
    // 6 + 6 = 12 bytes stays under the limit; the expected "line\r\nmore\r\n" shows the failed
    // append left nothing between them.
    EXPECT_TRUE(appendToFile(dir.file("log.txt"), "more\r\n"));
  }
  EXPECT_EQ(dir.read("log.txt"), "line\r\nmore\r\n");
  EXPECT_FALSE(dir.exists("new.txt"));
}

TEST(FileSave, AFileThatMayNotBeWrittenIsNotReplaced) {
  // Root is not stopped by the 0444 mode, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  GameDir dir;
  dir.write("kept.dat", "old");
  ::chmod(dir.file("kept.dat").c_str(), 0444);
  EXPECT_FALSE(saveWholeFile(dir.file("kept.dat"), "new"));
  EXPECT_EQ(dir.read("kept.dat"), "old");
}

// Names that are not regular files: each is made in a fresh directory.
struct OddFile {
  const char* name;
  void (*make)(const std::string& path);
};

class NotARegularFile : public testing::TestWithParam<OddFile> {
 protected:
  void SetUp() override { GetParam().make(path_); }
  // dir_ is declared before path_, so it is built first and path_ can take a name inside it;
  // swapping the two would use dir_ before it exists.
  GameDir dir_;
  const std::string path_ = dir_.file("odd");
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

// ASSERT_EQ inside the lambda returns only from the lambda, but it still marks the test as failed.
const OddFile kOddFiles[] = {
    {"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"Directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
};

// A pipe without a writer would block an ordinary open for ever.
TEST_P(NotARegularFile, CountsAsMissingForEveryRead) {
  EXPECT_EQ(openForReading(path_), nullptr);
  std::string bytes;
  EXPECT_FALSE(readWholeFile(path_, bytes));
  TextModeReader reader;
  EXPECT_FALSE(reader.open(path_));
  // The same path goes through the UTF-16 open as well, so no read route reaches the entry.
  EXPECT_EQ(plainOpen(utf8ToUtf16(path_).c_str(), 0, 1, 0), nullptr);
}

// A pipe without a reader would block an ordinary open for writing.
TEST_P(NotARegularFile, IsLeftAloneBySaves) {
  struct stat before {};
  ::stat(path_.c_str(), &before);
  EXPECT_FALSE(saveWholeFile(path_, "bytes"));
  EXPECT_FALSE(appendToFile(path_, "bytes"));
  struct stat after {};
  ::stat(path_.c_str(), &after);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // The same inode and file type show that the entry was neither replaced by a regular file nor
  // removed.
  EXPECT_EQ(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, testing::ValuesIn(kOddFiles), test::ByNameField());

TEST(RegularFiles, OpenForReadingGivesBlockingReads) {
  GameDir dir;
  dir.write("f.txt", "abc");
  std::FILE* f = openForReading(dir.file("f.txt"));
  ASSERT_NE(f, nullptr);
  // Whatever flags the open used, the stream handed back must not carry O_NONBLOCK.
  EXPECT_EQ(::fcntl(::fileno(f), F_GETFL) & O_NONBLOCK, 0);
  // The zeroed fourth byte ends the string after three bytes are read.
  char buf[4] = {};
  EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
  EXPECT_STREQ(buf, "abc");
  std::fclose(f);
  EXPECT_EQ(openForReading(""), nullptr);
}

}  // namespace
}  // namespace orvo::platform
