// Absolute paths, the walk along a path, the lookup cache, the table of open
// archives and the archive file-name extension.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive_test_support.h"
#include "kit/file_access.h"
#include "platform/utf16.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// Runs MakeAbsolutePath and returns its result as UTF-8, so cases can be written as narrow
// literals. The check on the return code is a non-fatal EXPECT, so a failing call still hands back
// whatever was written and the caller's comparison also reports it.
std::string absolute(const char16_t* path) {
  std::u16string result;
  EXPECT_EQ(MakeAbsolutePath(path, result), 0);
  return platform::utf16ToUtf8(result);
}

// The cases pin these rules. Only a to z are upper-cased, and '/' counts as '\'. A leading
// separator keeps just the drive, and "d:y\z" is rooted on drive D. "." and empty parts are
// dropped. ".." stops at the root, but a final ".." with no separator after it is kept. In a UNC
// path the server is the floor. A null path yields the current directory itself.
TEST(MakeAbsolutePath, WindowsForms) {
  platform::standInCurrentDirectory(u"c:\\game");
  struct Case { const char16_t* path; const char* expected; };
  const Case cases[] = {
      {u"img\\a.png", "C:\\GAME\\IMG\\A.PNG"},
      {u"img/a.png", "C:\\GAME\\IMG\\A.PNG"},
      {u"/x", "C:\\X"},
      {u"\\x", "C:\\X"},
      {u"d:y\\z", "D:\\Y\\Z"},
      {u"d:\\y", "D:\\Y"},
      {u"..\\..\\..\\x", "C:\\X"},
      {u"a\\.\\b", "C:\\GAME\\A\\B"},
      {u"a\\b\\..", "C:\\GAME\\A\\B\\.."},  // a last ".." stays
      {u"a\\b\\..\\", "C:\\GAME\\A"},
      {u"a\\\\b", "C:\\GAME\\A\\B"},
      {u"\\\\server\\share\\dir\\f.png", "\\\\SERVER\\SHARE\\DIR\\F.PNG"},
      {u"//server/share/../../x", "\\\\SERVER\\X"},
      {u"\xE9t\xE9.png", "C:\\GAME\\\xC3\xA9T\xC3\xA9.PNG"},  // only a to z change case
      {nullptr, "C:\\GAME"},
  };
  // The message names the failing input; a null path is printed as "null" because it cannot be
  // converted.
  for (const Case& c : cases) EXPECT_EQ(absolute(c.path), c.expected) << (c.path ? platform::utf16ToUtf8(c.path) : "null");
  platform::standInCurrentDirectory(std::nullopt);
}

// A POSIX current directory becomes a backslash path with no drive. Five ".." from a three-level
// directory stop at "\X". Under a network directory, a leading "\" keeps both server and share.
TEST(MakeAbsolutePath, PosixAndNetworkCurrentDirectories) {
  platform::standInCurrentDirectory(u"/home/u/game/");
  EXPECT_EQ(absolute(u"img/a.png"), "\\HOME\\U\\GAME\\IMG\\A.PNG");
  EXPECT_EQ(absolute(u"/srv/x"), "\\SRV\\X");
  EXPECT_EQ(absolute(u"../../../../../x"), "\\X");
  platform::standInCurrentDirectory(u"/");
  EXPECT_EQ(absolute(u"x"), "\\X");
  platform::standInCurrentDirectory(u"\\\\server\\share\\dir");
  EXPECT_EQ(absolute(u"\\x"), "\\\\SERVER\\SHARE\\X");
  platform::standInCurrentDirectory(std::nullopt);
}

using ArchiveLookupAlongPaths = ArchiveLayerTest;

// Opens through the shared file access table with all flags zero and reads at most 256 one-byte
// items. A zero handle means the open failed and gives "<failed>". The handle is closed before
// returning, so the caller holds no handle.
std::string openAndRead(const char16_t* path) {
  FileAccessTable& t = fileAccessTable();
  std::uint32_t handle = t.open(path, 0, 0, 0);
  if (!handle) return "<failed>";
  char buffer[256];
  std::int64_t n = t.read(buffer, 1, sizeof buffer, handle);
  t.close(handle);
  return std::string(buffer, static_cast<std::size_t>(n));
}

// Both the drive-level archive and GAME\DATA.ovda could answer this path; the expectation shows
// that the archive for the outermost directory on the path is used.
TEST_F(ArchiveLookupAlongPaths, OutermostDirectoryFirst) {
  putArchive("C:.ovda", {dirItem("GAME", {dirItem("DATA", {fileItem("X", "from the drive")})})});
  putArchive("C:/GAME/DATA.ovda", {fileItem("X", "from data")});
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\X"), "from the drive");
}

// DATA is a prefix of DATA2, yet the second read must not be served by the lookup cached for DATA.
// The third read checks that DATA still resolves after the cache has moved to DATA2.
TEST_F(ArchiveLookupAlongPaths, TheCacheOnlyCoversItsOwnDirectory) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("X.PNG", "data")});
  putArchive("C:/GAME/DATA2.ovda", {fileItem("X.PNG", "data2")});
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\X.PNG"), "data");
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA2\\X.PNG"), "data2");  // not a cache hit
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\X.PNG"), "data");
}

// After the sweep and the removal of the archive file, the cached lookup still names DATA. The
// open of Y must then drop the archive and read the plain file beside it.
TEST_F(ArchiveLookupAlongPaths, ACachedArchiveThatNoLongerOpensMakesPlainPaths) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("X", "archived")});
  put("C:/GAME/DATA/Y", "plain y");
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\X"), "archived");
  SweepUnusedArchives();
  remove("C:/GAME/DATA.ovda");
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\Y"), "plain y");
}

// StoreArchiveExtension(nullptr) gives back "ARC", so GAME.ARC answers first. Clearing the cache
// makes the second open look the path up again under "ovda".
TEST_F(ArchiveLookupAlongPaths, TheExtensionNamesTheArchives) {
  putArchive("C:/GAME.ARC", {fileItem("A", "arc")});
  putArchive("C:/GAME.ovda", {fileItem("A", "ovda")});
  StoreArchiveExtension(nullptr);
  EXPECT_EQ(openAndRead(u"C:\\GAME\\A"), "arc");
  ClearLookupCache();
  ASSERT_EQ(SetArchiveExtension("ovda"), 0);
  EXPECT_EQ(openAndRead(u"C:\\GAME\\A"), "ovda");
}

// FindArchiveForPath returns the table index of the archive serving a path. The first sweep keeps
// the archive because its count is 1. A second release leaves the count at 0 rather than -1, and
// only then does a sweep close it.
TEST_F(ArchiveLookupAlongPaths, ArchivesStayOpenUntilASweep) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("X", "x")});
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\X"), "x");
  EXPECT_EQ(OpenArchiveCount(), 1);
  int index = -1;
  ASSERT_EQ(FindArchiveForPath(u"C:\\GAME\\DATA\\X", &index, nullptr), 0);
  EXPECT_EQ(ArchiveAt(index)->referenceCount, 1);
  // The stored path is the upper-cased directory plus "." plus the extension, kept in the case in
  // which it was stored.
  EXPECT_EQ(platform::utf16ToUtf8(ArchiveAt(index)->path), "C:\\GAME\\DATA.ovda");
  EXPECT_EQ(SweepUnusedArchives(), 1);
  EXPECT_EQ(OpenArchiveCount(), 1);  // still referenced
  ReleaseArchive(index);
  ReleaseArchive(index);  // never below 0
  EXPECT_EQ(ArchiveAt(index)->referenceCount, 0);
  EXPECT_EQ(SweepUnusedArchives(), 1);
  EXPECT_EQ(OpenArchiveCount(), 0);
}

// Entry names are written in each archive's own code page: UTF-8 (65001) for version 6 and 932 for
// version 5. The UTF-16 path is matched against them, and the ".TXT" query against ".txt" shows
// ASCII case is ignored.
TEST_F(ArchiveLookupAlongPaths, EntryNamesInTheArchivesCodePage) {
  ArchivePlan plan;
  plan.version = 6;
  plan.codePage = 65001;
  plan.key = defaultKey();
  plan.root = {fileItem("\xC3\xA9t\xC3\xA9.txt", "summer")};
  put("C:/GAME/U8.ovda", writeArchive(plan).bytes);
  plan.version = 5;
  plan.codePage = 932;
  plan.root = {fileItem("\x83\x5C.txt", "sjis")};  // "ソ.txt"
  put("C:/GAME/SJ.ovda", writeArchive(plan).bytes);
  EXPECT_EQ(openAndRead(u"C:\\GAME\\U8\\\u00E9t\u00E9.txt"), "summer");
  EXPECT_EQ(openAndRead(u"C:\\GAME\\SJ\\\u30BD.TXT"), "sjis");
  // A character with no form in code page 932 makes the lookup fail instead of matching a
  // substitute.
  EXPECT_EQ(openAndRead(u"C:\\GAME\\SJ\\\u00E9.TXT"), "<failed>");  // no Shift-JIS form
}

// Up to 63 UTF-16 units are kept as given. 64 units, empty text or null each fall back to "ARC",
// whatever was stored before. SetArchiveExtension takes narrow text, and null also restores "ARC".
TEST(ArchiveExtension, StoredTexts) {
  std::u16string longest(63, u'e');
  StoreArchiveExtension(longest.c_str());
  EXPECT_EQ(ArchiveExtension(), longest);
  std::u16string tooLong(64, u'e');
  for (const char16_t* text : {tooLong.c_str(), u"", static_cast<const char16_t*>(nullptr)}) {
    StoreArchiveExtension(u"x");
    StoreArchiveExtension(text);
    EXPECT_EQ(ArchiveExtension(), u"ARC");
  }
  EXPECT_EQ(SetArchiveExtension("ovda"), 0);
  EXPECT_EQ(ArchiveExtension(), u"ovda");
  EXPECT_EQ(SetArchiveExtension(nullptr), 0);
  EXPECT_EQ(ArchiveExtension(), u"ARC");
}

// The Linux road: a POSIX current directory, real absolute paths, and
// archive names matched ignoring case.
TEST(ArchiveLookupPosix, ArchivesBesideRealDirectories) {
  GameDir dir;
  ArchivePlan plan;
  plan.key = defaultKey();
  plan.root = {dirItem("img", {fileItem("a.png", "posix a")})};
  dir.write("data.ovda", writeArchive(plan).bytes);
  TermArchiveFileLayer();
  InitArchiveFileLayer();
  ClearLookupCache();
  StoreArchiveExtension(u"ovda");
  // Lower-case "data.ovda" and the entry "img/a.png" are both reached through mixed-case path
  // parts.
  std::u16string path = platform::utf8ToUtf16(dir.path() + "/Data/IMG/A.png");
  EXPECT_EQ(openAndRead(path.c_str()), "posix a");
  std::u16string plain = platform::utf8ToUtf16(dir.path() + "/data.ovda");
  FileAccessTable& t = fileAccessTable();
  // Naming the archive file itself is not redirected into it.
  std::uint32_t handle = t.open(plain.c_str(), 0, 0, 0);  // the archive itself is a plain file
  EXPECT_NE(handle, 0u);
  t.close(handle);
  TermArchiveFileLayer();
  ClearLookupCache();
}

// Directory listings are remembered between opens; an archive written after
// a plain open must still stand for its directory at the next open.
TEST(ArchiveLookupPosix, AnArchiveWrittenBetweenOpensIsFound) {
  GameDir dir;
  dir.write("data/a.png", "plain a");
  TermArchiveFileLayer();
  InitArchiveFileLayer();
  ClearLookupCache();
  StoreArchiveExtension(u"ovda");
  std::u16string path = platform::utf8ToUtf16(dir.path() + "/DATA/A.PNG");
  EXPECT_EQ(openAndRead(path.c_str()), "plain a");
  ArchivePlan plan;
  plan.key = defaultKey();
  plan.root = {fileItem("A.PNG", "archive a")};
  // The archive's name differs in case from the directory "data", and it is written after the
  // listing was remembered by the first open.
  dir.write("Data.OVDA", writeArchive(plan).bytes);
  EXPECT_EQ(openAndRead(path.c_str()), "archive a");
  TermArchiveFileLayer();
  ClearLookupCache();
}

// Gives an empty string when times is 0 or less.
std::string repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Paths far deeper than any game folder, and links that lead back to their
// own directory: the archive that stands for a directory is found at any
// depth the system can reach, and a loop ends where the system stops
// following links.
struct DeepPathCase {
  const char* name;
  std::string path;      // below the game folder, in any letter case
  std::string expected;  // what the open reads, or "<failed>"
};

class ArchiveLookupDeepPaths : public ::testing::TestWithParam<DeepPathCase> {};

// Builds a top plain x.txt, loop.ovda at the top, in/inner.ovda, 300 nested "a" directories ending
// in b.ovda and x.txt, and a link in/loop.
TEST_P(ArchiveLookupDeepPaths, ReadWhatTheSystemReaches) {
  GameDir dir;
  dir.write("x.txt", "top plain");
  dir.write("loop.ovda", defaultKeyArchive({fileItem("x.txt", "loop archive")}));
  dir.write("in/inner.ovda", defaultKeyArchive({fileItem("x.txt", "inner archive")}));
  const std::string chain = repeated("a/", 300);
  dir.write(chain + "b.ovda", defaultKeyArchive({fileItem("x.txt", "deepest archive")}));
  dir.write(chain + "x.txt", "deep plain");
  // The target "." is relative to the link's own directory, so in/loop leads back to "in" and
  // in/loop/loop/... never leaves it.
  std::filesystem::create_directory_symlink(".", dir.file("in/loop"));
  TermArchiveFileLayer();
  InitArchiveFileLayer();
  ClearLookupCache();
  StoreArchiveExtension(u"ovda");
  std::u16string path = platform::utf8ToUtf16(dir.path() + "/" + GetParam().path);
  EXPECT_EQ(openAndRead(path.c_str()), GetParam().expected);
  TermArchiveFileLayer();
  ClearLookupCache();
}

// There is no real "loop" directory at the top, so loop.ovda stands for it. The rest of a long
// loop/... path is then looked up inside that archive, where it does not exist. Through in/, each
// LOOP returns to "in", and INNER reaches inner.ovda until the system's link limit is passed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveLookupDeepPaths,
    ::testing::Values(
        DeepPathCase{"MissingFileBelowAThousandMissingDirectories", repeated("a/", 1000) + "x.mtl", "<failed>"},
        DeepPathCase{"MissingFileBelowTwentyFiveHundred", repeated("nodir/", 2500) + "x.mtl", "<failed>"},
        DeepPathCase{"PlainFileAtTheBottomOfRealDirectories", repeated("A/", 300) + "X.TXT", "deep plain"},
        DeepPathCase{"ArchiveAtTheBottomOfRealDirectories", repeated("A/", 300) + "B/X.TXT", "deepest archive"},
        DeepPathCase{"ArchiveBelowAFewLinks", "in/" + repeated("LOOP/", 5) + "INNER/x.txt", "inner archive"},
        DeepPathCase{"ArchiveBeyondTheSystemsLinkLimit", "in/" + repeated("loop/", 100) + "inner/x.txt",
                     "<failed>"},
        DeepPathCase{"MissingFileInAThousandLinks", "in/" + repeated("loop/", 1000) + "x.mtl", "<failed>"},
        DeepPathCase{"AnArchiveFoundAtTheTopAnswersEveryLevelBelow", repeated("loop/", 1000) + "x.txt", "<failed>"},
        DeepPathCase{"AnArchiveServesADirectoryThatIsMissing", "loop/x.txt", "loop archive"}),
    [](const ::testing::TestParamInfo<DeepPathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::test
