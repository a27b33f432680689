// Wildcard matching and searches in archives and plain directories.
#include <gtest/gtest.h>

#include "archive/wildcard.h"
#include "archive_test_support.h"
#include "kit/file_access.h"
#include "platform/utf16.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// MatchWildcard returns 0 for a match and -1 for a mismatch. It never backtracks: a '*' only runs
// up to the next '.', and matching ends as soon as either the name or the pattern runs out. Code
// page 932 makes a lead byte such as 0x83 and the byte after it count as one character, which the
// last two cases check.
TEST(MatchWildcard, NoBacktrackingAndPrefixMatches) {
  ArchiveState state;
  state.codePage = 932;
  struct Case { const char* name; const char* pattern; int expected; };
  const Case cases[] = {
      {"A.PNG", "*.PNG", 0},      {"A.B.PNG", "*.PNG", -1},  // '*' stops at the first '.'
      {".", "*.PNG", 0},          {"..", "*.*", 0},
      {".", "*.*", 0},            {"ABC", "AB", 0},          // the pattern is used up
      {"A", "AB", 0},             {"ABC", "A?C", 0},         // the name is used up
      {"ABD", "A?C", -1},         {"X?.PNG", "*?.PNG", 0},   // '?' after '*' is literal
      {"XY.PNG", "*?.PNG", -1},   {"ABC", "*", 0},
      {"ABC", "**C", 0},          {"ABC", "*D", -1},
      {"", "*.PNG", 0},           {"ABC", "", 0},
      {"\x83\x5C", "\x83?", -1},  // characters, not bytes: "\x83\x5C" is one
      {"\x83\x5C", "?", 0},
  };
  for (const Case& c : cases) {
    // Streaming the name and the pattern shows which row of the table failed.
    EXPECT_EQ(MatchWildcard(state, c.name, c.pattern), c.expected) << c.name << " / " << c.pattern;
  }
}

using ArchiveSearch = ArchiveLayerTest;

// Walks one search through findFirst and findNext and collects each entry's name as UTF-8. When
// infos is given, it also keeps each full FindInfo record. After the last entry it checks that
// findNext still returns -1 and that findClose returns 0, so every caller also tests how the
// search ends.
std::vector<std::string> search(const char16_t* path, std::vector<FindInfo>* infos = nullptr) {
  FileAccessTable& t = fileAccessTable();
  std::vector<std::string> names;
  FindInfo info;
  std::intptr_t handle = t.findFirst(path, &info);
  if (handle == -1) return {"<none>"};
  do {
    names.push_back(platform::utf16ToUtf8(info.name));
    if (infos) infos->push_back(info);
  } while (t.findNext(handle, &info) == 0);
  EXPECT_EQ(t.findNext(handle, &info), -1);
  EXPECT_EQ(t.findClose(handle), 0);
  return names;
}

using Names = std::vector<std::string>;

TEST_F(ArchiveSearch, CandidatesInOrder) {
  ArchiveItem a = fileItem("A.png", "aaaa");
  a.lastWriteTime = 133000000000000000ull;  // 2022
  putArchive("C:/GAME/DATA.ovda", {dirItem("SUB", {a, fileItem("B.PNG", "b"), fileItem("C.TXT", "c")}),
                                   fileItem("ROOT.PNG", "r")});
  std::vector<FindInfo> infos;
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\*", &infos), (Names{".", "..", "A.png", "B.PNG", "C.TXT"}));
  // "." matches because the '*' takes nothing and ".PNG" then outlives the name. ".." fails
  // because its second '.' meets the 'P'.
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\*.PNG"), (Names{".", "A.png", "B.PNG"}));
  EXPECT_EQ(search(u"c:\\game\\data\\sub\\a*"), (Names{"A.png"}));  // stored case in the info
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\*"), (Names{".", "SUB", "ROOT.PNG"}));  // no ".." in the root
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\*.*"), (Names{".", "..", "A.png", "B.PNG", "C.TXT"}));
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\Z*"), (Names{"<none>"}));
  // Only the first search filled infos: "." at 0 and A.png at 2.
  ASSERT_EQ(infos.size(), 5u);
  EXPECT_EQ(infos[0].isDirectory, 1);
  EXPECT_EQ(infos[0].size, 0u);
  EXPECT_EQ(infos[0].lastWriteTime[0], 0);
  EXPECT_EQ(infos[2].isDirectory, 0);
  // The size is the byte length of "aaaa"; "." reports a directory with size 0 and year 0.
  EXPECT_EQ(infos[2].size, 4u);
  EXPECT_EQ(infos[2].lastWriteTime[0], 2022);
  // Each search released what it took, so no loaded archive is left with a reference.
  for (int i = 0; i < kArchiveTableSize; ++i) {
    if (ArchiveRecord* r = ArchiveAt(i)) {
      EXPECT_EQ(r->referenceCount, 0);
    }
  }
}

TEST_F(ArchiveSearch, AMissingDirectoryLeavesTheArchiveAsItWas) {
  putArchive("C:/GAME/DATA.ovda", {dirItem("SUB", {fileItem("M.VMD", "m")}), fileItem("TOP", "t")});
  // The descent into the missing NONE must not leave the archive moved or referenced.
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\NONE\\*.VMD"), (Names{"<none>"}));
  int index = -1;
  // A successful lookup returns 0 and counts a reference, which is why the count is 1 and
  // ReleaseArchive follows.
  ASSERT_EQ(FindArchiveForPath(u"C:\\GAME\\DATA\\TOP", &index, nullptr), 0);
  EXPECT_EQ(ArchiveAt(index)->referenceCount, 1);  // only the one just counted
  EXPECT_EQ(ArchiveAt(index)->state.currentDirectory, 0u);
  ReleaseArchive(index);
  FileAccessTable& t = fileAccessTable();
  // A nonzero handle means the file inside the archive still opens after the failed search.
  std::uint32_t handle = t.open(u"C:\\GAME\\DATA\\TOP", 0, 0, 0);
  EXPECT_NE(handle, 0u);
  t.close(handle);
  EXPECT_EQ(search(u"C:\\GAME\\DATA\\SUB\\*.VMD"), (Names{".", "M.VMD"}));
}

TEST_F(ArchiveSearch, PlainDirectories) {
  put("C:/GAME/PLAIN/b.vmd", "b");
  put("C:/GAME/PLAIN/A.VMD", "a");
  put("C:/GAME/PLAIN/c.txt", "c");
  // A.VMD comes before b.vmd although b.vmd was written first. Unlike the archive search, no "."
  // is listed for "*.vmd".
  EXPECT_EQ(search(u"C:\\GAME\\PLAIN\\*.vmd"), (Names{"A.VMD", "b.vmd"}));
  EXPECT_EQ(search(u"C:\\GAME\\PLAIN\\*"), (Names{".", "..", "A.VMD", "b.vmd", "c.txt"}));
  EXPECT_EQ(search(u"C:\\GAME\\PLAIN\\*.none"), (Names{"<none>"}));
  FindInfo info;
  // 12345 was never handed out by findFirst, so both calls refuse it with -1.
  EXPECT_EQ(fileAccessTable().findNext(12345, &info), -1);  // no search of ours
  EXPECT_EQ(fileAccessTable().findClose(12345), -1);
}

}  // namespace
}  // namespace orvo::test
