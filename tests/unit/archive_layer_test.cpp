// The archive file layer through the kit's file access table, as the kit
// uses it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "archive_test_support.h"
#include "kit/file_access.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// The live table, so tests see whatever the fixture or restoreDefaultFileAccessTable installed.
FileAccessTable& table() { return fileAccessTable(); }

// Reads 7 bytes at a time with an element size of 1, so each result counts bytes. It stops at 0
// (end) or below (failure).
std::string readAll(std::uint32_t handle) {
  std::string out;
  char buffer[7];
  while (true) {
    std::int64_t n = table().read(buffer, 1, sizeof buffer, handle);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// A handle of 0 means the open failed. The close must succeed for every handle that opened.
std::string openAndRead(const char16_t* path) {
  std::uint32_t handle = table().open(path, 0, 0, 0);
  if (handle == 0) return "<failed>";
  std::string content = readAll(handle);
  EXPECT_EQ(table().close(handle), 0);
  return content;
}

using FileLayer = ArchiveLayerTest;

TEST_F(FileLayer, TheDefaultTableIsTheArchiveLayer) {
  restoreDefaultFileAccessTable();
  EXPECT_EQ(table().open, &ArchiveFileOpen);
  EXPECT_EQ(defaultFileAccessTable().findClose, &ArchiveFileFindClose);
}

// An archive named like a directory, C:/GAME/DATA.ovda, serves paths under C:\GAME\DATA.
TEST_F(FileLayer, ServesEntriesOfTheArchiveOfADirectory) {
  putArchive("C:/GAME/DATA.ovda", {dirItem("IMG", {fileItem("A.PNG", "image a")}), fileItem("B.PNG", "image b", true)});
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\IMG\\A.PNG"), "image a");
  // The next path under the same directory is served from the same archive,
  // which stays open after its last file closed.
  remove("C:/GAME/DATA.ovda");
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\B.PNG"), "image b");
  // The path is resolved against the current directory C:\GAME, with forward slashes and lower
  // case accepted. All three opens go through one archive record.
  EXPECT_EQ(openAndRead(u"data/img/a.png"), "image a");  // relative to C:\GAME, any case
  EXPECT_EQ(OpenArchiveCount(), 1);
}

// Once the archive is found, a name it lacks fails; the plain file of the same path on disk is not
// used.
TEST_F(FileLayer, AMissingEntryFailsEvenWhenThePlainFileExists) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("A.PNG", "a")});
  put("C:/GAME/DATA/B.PNG", "plain b");
  EXPECT_EQ(table().open(u"C:\\GAME\\DATA\\B.PNG", 0, 0, 0), 0u);
  // ... and a directory of the archive is no file either; the archive's
  // references are given back each time.
  putArchive("C:/GAME/DATA2.ovda", {dirItem("D", {})});
  EXPECT_EQ(table().open(u"C:\\GAME\\DATA2\\D", 0, 0, 0), 0u);
  // Both archives stay open, but neither keeps a reference after its failed open, and no file slot
  // is left taken.
  EXPECT_EQ(OpenArchiveCount(), 2);
  for (int i = 0; i < kArchiveTableSize; ++i) {
    if (ArchiveRecord* r = ArchiveAt(i)) {
      EXPECT_EQ(r->referenceCount, 0);
    }
  }
  EXPECT_EQ(OpenFileCount(), 0);
}

// No archive covers C:\GAME\X, so the plain file opens, though the path's case differs from the
// stored name. Its handle carries the top bits 0xF0000000.
TEST_F(FileLayer, PlainFilesWhenNoArchiveIsFound) {
  put("C:/GAME/x/Plain.txt", "0123456789");
  std::uint32_t handle = table().open(u"C:\\GAME\\X\\PLAIN.TXT", 1, 0, 0);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(handle & 0xF0000000u, 0xF0000000u);
  char buffer[4];
  // Element size 4 and count 1 returns a count of 1 element.
  EXPECT_EQ(table().read(buffer, 4, 1, handle), 1);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(table().tell(handle), 4);
  // Seeking -2 from the end of 10 bytes leaves position 8, so a request for 4 elements of 1 byte
  // returns 2.
  EXPECT_EQ(table().seek(handle, -2, 2), 0);
  EXPECT_EQ(table().read(buffer, 1, 4, handle), 2);
  EXPECT_NE(table().eof(handle), 0);
  EXPECT_EQ(table().checkReady(handle), 1);
  EXPECT_EQ(table().close(handle), 0);
  EXPECT_EQ(table().open(u"C:\\GAME\\X\\NONE.TXT", 0, 0, 0), 0u);
}

// With element size 4, count 10 and 6 bytes available, all 6 bytes are copied but only 1 whole
// element is counted. The buffer shows the two bytes past the whole element were still written. An
// element size of 0 returns 0.
TEST_F(FileLayer, ReadCountsWholeElementsOnly) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("SIX", "abcdef")});
  std::uint32_t handle = table().open(u"C:\\GAME\\DATA\\SIX", 0, 0, 0);
  ASSERT_NE(handle, 0u);
  char buffer[40];
  std::memset(buffer, '.', sizeof buffer);
  EXPECT_EQ(table().read(buffer, 4, 10, handle), 1);  // 6 bytes copied, one whole element
  EXPECT_EQ(std::string(buffer, 8), "abcdef..");
  EXPECT_EQ(table().read(buffer, 0, 10, handle), 0);
  EXPECT_EQ(table().close(handle), 0);
}

// Reading exactly to the end leaves the flag at 0; only the next read, which returns 0, sets it to
// -1. A seek clears it again.
TEST_F(FileLayer, EndOfFileOnlyAfterAReadReturnedNothing) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("F", "12345")});
  std::uint32_t handle = table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0);
  ASSERT_NE(handle, 0u);
  char buffer[5];
  EXPECT_EQ(table().read(buffer, 1, 5, handle), 5);
  EXPECT_EQ(table().eof(handle), 0);
  EXPECT_EQ(table().read(buffer, 1, 5, handle), 0);
  EXPECT_EQ(table().eof(handle), -1);
  EXPECT_EQ(table().seek(handle, 1, 0), 0);
  EXPECT_EQ(table().eof(handle), 0);
  EXPECT_EQ(table().tell(handle), 1);
  EXPECT_EQ(table().checkReady(handle), 1);
  EXPECT_EQ(table().close(handle), 0);
}

TEST_F(FileLayer, HandlesThatHoldNoFileAreRefused) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("F", "12345")});
  std::uint32_t closed = table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0);
  ASSERT_NE(closed, 0u);
  ASSERT_EQ(table().close(closed), 0);
  char buffer[4];
  // A closed handle, a failed open's 0, a bare slot number and a slot past
  // the table.
  for (std::uint32_t handle : {closed, 0u, closed & 0x0FFFFFFFu, 0xF0000000u | 40000u}) {
    EXPECT_EQ(table().tell(handle), -1);
    EXPECT_EQ(table().seek(handle, 0, 0), -1);
    EXPECT_EQ(table().read(buffer, 1, 4, handle), -1);
    EXPECT_EQ(table().eof(handle), -1);
    EXPECT_EQ(table().checkReady(handle), -1);
    EXPECT_EQ(table().close(handle), -1);
  }
}

// Slots are handed out from 0 upwards as 0xF0000000 | slot. Once all kOpenFileTableSize slots are
// taken, the next open returns 0 and logs exactly one message.
TEST_F(FileLayer, TheTableHolds32768OpenFiles) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("F", "x")});
  std::vector<std::uint32_t> handles;
  for (int i = 0; i < kOpenFileTableSize; ++i) {
    std::uint32_t handle = table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0);
    ASSERT_EQ(handle, 0xF0000000u | static_cast<std::uint32_t>(i));
    handles.push_back(handle);
  }
  EXPECT_EQ(table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0), 0u);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "同時に開けるファイルの数が限界を超えました\n");
  // A freed slot is the next one taken: the lowest empty slot.
  ASSERT_EQ(table().close(handles[100]), 0);
  // The lowest free slot is taken first, so the freed slot 100 comes back.
  EXPECT_EQ(table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0), handles[100]);
  for (std::uint32_t handle : handles) EXPECT_EQ(table().close(handle), 0);
  EXPECT_EQ(OpenFileCount(), 0);
  // Once every handle is closed, the archive in record 0 holds no references.
  EXPECT_EQ(ArchiveAt(0)->referenceCount, 0);
}

// After the first open the archive file is deleted. The remaining 999 entries must still open and
// read from the archive the table keeps open.
TEST_F(FileLayer, OpeningMoreEntriesOpensTheArchiveFileNoMore) {
  std::vector<ArchiveItem> items;
  for (int i = 0; i < 1000; ++i) {
    std::string number = std::to_string(i);
    items.push_back(fileItem(std::string("F").append(number), std::string("content ").append(number)));
  }
  putArchive("C:/GAME/DATA.ovda", items);
  EXPECT_EQ(openAndRead(u"C:\\GAME\\DATA\\F0"), "content 0");
  // Gone from the disk: every further open is served by the archive that
  // the table keeps open.
  remove("C:/GAME/DATA.ovda");
  for (int i = 1; i < 1000; ++i) {
    std::u16string path = u16("C:\\GAME\\DATA\\F" + std::to_string(i));
    ASSERT_EQ(openAndRead(path.c_str()), "content " + std::to_string(i));
  }
}

TEST_F(FileLayer, InitAndTerm) {
  // Init returns -1 when the layer is already up; Term returns 0 once and then -1.
  EXPECT_EQ(InitArchiveFileLayer(), -1);  // the fixture initialised it
  EXPECT_EQ(TermArchiveFileLayer(), 0);
  EXPECT_EQ(TermArchiveFileLayer(), -1);
  // An open before the kit starts initialises the layer itself.
  put("C:/GAME/P.TXT", "p");
  // An open after Term brings the layer back up, so the following Init returns -1 again.
  EXPECT_EQ(openAndRead(u"C:\\GAME\\P.TXT"), "p");
  EXPECT_EQ(InitArchiveFileLayer(), -1);
}

// Term closes no open files, and a handle opened before it still reads after Init. Once that
// handle is closed, SweepUnusedArchives closes the archive it no longer references.
TEST_F(FileLayer, OpenFilesKeepTheirArchiveThroughSweeps) {
  putArchive("C:/GAME/DATA.ovda", {fileItem("F", "kept")});
  std::uint32_t handle = table().open(u"C:\\GAME\\DATA\\F", 0, 0, 0);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(TermArchiveFileLayer(), 0);  // open files are not closed
  EXPECT_EQ(InitArchiveFileLayer(), 0);
  EXPECT_EQ(readAll(handle), "kept");
  EXPECT_EQ(table().close(handle), 0);
  SweepUnusedArchives();
  EXPECT_EQ(OpenArchiveCount(), 0);
}

// getDir fills a kDirectoryBufferUnits buffer with the current directory, C:\GAME under the
// fixture, and setDir replaces it.
TEST_F(FileLayer, CurrentDirectorySlots) {
  char16_t buffer[kDirectoryBufferUnits];
  EXPECT_EQ(table().getDir(buffer), 0);
  EXPECT_EQ(std::u16string(buffer), u"C:\\GAME");
  EXPECT_EQ(table().setDir(u"D:\\OTHER"), 0);
  EXPECT_EQ(table().getDir(buffer), 0);
  EXPECT_EQ(std::u16string(buffer), u"D:\\OTHER");
}

}  // namespace
}  // namespace orvo::test
