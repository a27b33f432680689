// Windows-style names resolved against directories that change between two
// lookups: the second lookup must see the directories as they are now, never
// a listing remembered from the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace orvo::platform {
namespace {

namespace fs = std::filesystem;

// Makes any missing parent directories, then a one-byte file; the temporary stream closes at the
// end of the statement.
void write(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

struct ChangeCase {
  const char* name;
  // Builds the starting tree under base, or outside it for a link that points out.
  std::function<void(const fs::path& base, const fs::path& outside)> before;
  const char* path;  // as a script names it, under the base directory
  // The on-disk spelling expected from the first lookup, relative to base.
  const char* resolvedBefore;
  // Alters the tree between the two lookups.
  std::function<void(const fs::path& base, const fs::path& outside)> change;
  const char* resolvedAfter;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChanges[] = {
    {"ANewEntryIsFound", [](auto& b, auto&) { fs::create_directories(b / "d"); }, "D\\NEW.TXT", "d/NEW.TXT",
     [](auto& b, auto&) { write(b / "d" / "New.txt"); }, "d/New.txt"},
    {"ARemovedEntryIsForgotten", [](auto& b, auto&) { write(b / "d" / "Old.txt"); }, "D\\OLD.TXT", "d/Old.txt",
     [](auto& b, auto&) { fs::remove(b / "d" / "Old.txt"); }, "d/OLD.TXT"},
    {"AnEntryOfAnotherCaseReplacesARemovedOne", [](auto& b, auto&) { write(b / "Data" / "a.png"); },
     "DATA\\A.PNG", "Data/a.png",
     [](auto& b, auto&) {
       // The old spelling moves away and a directory with another case takes its place, so a
       // remembered "Data" entry would point at nothing.
       fs::rename(b / "Data", b / "Gone");
       write(b / "data" / "A.png");
     },
     "data/A.png"},
    {"ADirectoryRenamedHigherUp", [](auto& b, auto&) { write(b / "top" / "mid" / "f.txt"); }, "TOP\\MID\\F.TXT",
     "top/mid/f.txt",
     [](auto& b, auto&) {
       // The change is two levels above the file, so every component must be looked up again, not
       // only the last.
       fs::rename(b / "top", b / "old");
       write(b / "TOP" / "MID" / "F.Txt");
     },
     "TOP/MID/F.Txt"},
    {"ALinkPointedElsewhere",
     [](auto& b, auto&) {
       write(b / "a" / "x.png");
       write(b / "b" / "X.Png");
       fs::create_directory_symlink(b / "a", b / "link");
     },
     "LINK\\X.PNG", "link/x.png",
     [](auto& b, auto&) {
       // The link keeps its name but now leads to a directory whose file has another case.
       fs::remove(b / "link");
       fs::create_directory_symlink(b / "b", b / "link");
     },
     "link/X.Png"},
    {"AChangeBehindALink",
     [](auto& b, auto& o) {
       // The file lives outside base, so the change at 351 is made through the outside path and
       // never touches anything under base.
       write(o / "x.png");
       fs::create_directory_symlink(o, b / "link");
     },
     "LINK\\X.PNG", "link/x.png",
     [](auto&, auto& o) {
       fs::remove(o / "x.png");
       write(o / "X.pNG");
     },
     "link/X.pNG"},
};

class PathCaseAfterChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(PathCaseAfterChanges, TheSecondLookupSeesTheChange) {
  const ChangeCase& c = GetParam();
  const fs::path base = test::makeTempDir("orvo-case-");
  const fs::path outside = test::makeTempDir("orvo-case-outside-");
  // Base and the script's name are joined with a backslash, as a script writes it, so mixed
  // separators must be accepted.
  const std::string name = base.string() + "\\" + c.path;
  c.before(base, outside);
  EXPECT_EQ(resolveUtf8Path(name), (base / c.resolvedBefore).string());
  c.change(base, outside);
  EXPECT_EQ(resolveUtf8Path(name), (base / c.resolvedAfter).string());
  // The checks above are EXPECTs, which do not stop the test, so cleanup runs even when they fail.
  fs::remove_all(base);
  fs::remove_all(outside);
}

INSTANTIATE_TEST_SUITE_P(Changes, PathCaseAfterChanges, testing::ValuesIn(kChanges), test::ByNameField{});

TEST(PathCase, TellsWhenTheLastComponentIsMissing) {
  const fs::path base = test::makeTempDir("orvo-case-");
  write(base / "Dir" / "File.txt");
  // Starting at true shows that false is written by the call and not left over.
  bool missing = true;
  EXPECT_EQ(resolveUtf8Path(base.string() + "/DIR/FILE.TXT", &missing), (base / "Dir" / "File.txt").string());
  EXPECT_FALSE(missing);
  // The directory takes its spelling on disk, while the missing last name stays as written.
  EXPECT_EQ(resolveUtf8Path(base.string() + "/DIR/NONE.TXT", &missing), (base / "Dir" / "NONE.TXT").string());
  EXPECT_TRUE(missing);
  // A missing directory leaves the whole path as written, including the later names.
  EXPECT_EQ(resolveUtf8Path(base.string() + "/NODIR/FILE.TXT", &missing), base.string() + "/NODIR/FILE.TXT");
  EXPECT_TRUE(missing);
  // A trailing separator names Dir itself, which exists.
  resolveUtf8Path(base.string() + "/DIR/", &missing);  // a directory named with its separator
  EXPECT_FALSE(missing);
  fs::remove_all(base);
}

// Below a missing directory, or past the links the system follows, names
// stay as written however many follow; names the system reaches keep the
// spelling on disk.
TEST(PathCase, DeepNamesBelowAMissingDirectoryOrALinkLoop) {
  const fs::path base = test::makeTempDir("orvo-case-");
  write(base / "Dir" / "File.txt");
  // "loop" points at Dir itself, so any number of loop components leads back to Dir.
  fs::create_directory_symlink(".", base / "Dir" / "loop");
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "A/";
  // Starting at false shows that true comes from the call.
  bool missing = false;
  EXPECT_EQ(resolveUtf8Path(base.string() + "/DIR/" + deep + "F", &missing), (base / "Dir").string() + "/" + deep + "F");
  EXPECT_TRUE(missing);
  // Two loops are few enough for the system to follow, so the file is reached with its spelling on
  // disk.
  EXPECT_EQ(resolveUtf8Path(base.string() + "/DIR/LOOP/LOOP/FILE.TXT", &missing),
            (base / "Dir" / "loop" / "loop" / "File.txt").string());
  EXPECT_FALSE(missing);
  std::string loops;
  // A thousand loops go past what the system follows, so the file counts as missing.
  for (int i = 0; i < 1000; ++i) loops += "loop/";
  resolveUtf8Path(base.string() + "/Dir/" + loops + "File.txt", &missing);
  EXPECT_TRUE(missing);
  fs::remove_all(base);
}

}  // namespace
}  // namespace orvo::platform
