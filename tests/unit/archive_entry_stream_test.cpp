// Entry streams: reads in pieces, seeks, end of file, the asynchronous path
// and damaged packed entries.
#include <gtest/gtest.h>

#include "archive/entry_stream.h"
#include "archive_test_support.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// Byte i is i * 13 + i / 7 cut to a char, so short stretches do not repeat: i = 0, 1 and 7 give 0,
// 13 and 92. A read from the wrong offset, or one unscrambled at the wrong key position, then
// differs from the expected text.
std::string patterned(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 13 + i / 7);
  return s;
}

// Each test writes an archive with open(). reopen() closes any earlier state before it writes and
// opens t.ovda, so a test can call it again with altered bytes; TearDown closes whatever is open
// last.
class EntryStreams : public ::testing::Test {
 protected:
  void open(int version, std::vector<ArchiveItem> root) {
    ArchivePlan plan;
    plan.version = version;
    plan.key = defaultKey();
    plan.root = std::move(root);
    // The written archive is kept so that tests can reach its unscrambled bytes, its entry offsets
    // and its scrambler.
    written_ = writeArchive(plan);
    reopen(written_.bytes);
  }
  void reopen(const std::string& bytes) {
    CloseArchive(state_);
    dir_.write("t.ovda", bytes);
    ASSERT_EQ(OpenArchiveFile(state_, u16(dir_.file("t.ovda"))), 0);
  }
  void TearDown() override { CloseArchive(state_); }

  GameDir dir_;
  WrittenArchive written_;
  ArchiveState state_;
};

// Every version from 0 to 6, with one unpacked entry ("U") and one packed entry ("P", third
// argument true). Reads of 333 bytes split 5000 into 15 full reads and one of 5 bytes; a read of 0
// then ends the loop.
TEST_F(EntryStreams, ReadsInPiecesEqualTheContent) {
  const std::string content = patterned(5000);
  for (int version = 0; version <= 6; ++version) {
    open(version, {fileItem("U", content), fileItem("P", content, true)});
    for (const char* name : {"U", "P"}) {
      EntryStream s;
      ASSERT_EQ(OpenArchiveEntry(s, state_, name, 0), 0);
      std::string out;
      char buffer[333];
      while (std::uint64_t n = ReadArchiveEntry(s, buffer, sizeof buffer)) out.append(buffer, n);
      EXPECT_EQ(out, content) << version << name;
      // The second half alone, after a seek: version 5 and 6 key it from
      // dataSize + 2500.
      SeekArchiveEntry(s, 2500, 0);
      std::string half(2500, '\0');
      // Origin 0 counts from the start, so 2500 bytes are left and one read must return all of
      // them.
      EXPECT_EQ(ReadArchiveEntry(s, half.data(), half.size()), 2500u);
      EXPECT_EQ(half, content.substr(2500)) << version << name;
      CloseArchiveEntry(s);
    }
  }
}

// Checks the end-of-file flag and seeks with clamping on a 10-byte entry.
TEST_F(EntryStreams, EndOfFileAndSeeks) {
  open(5, {fileItem("F", "0123456789")});
  EntryStream s;
  ASSERT_EQ(OpenArchiveEntry(s, state_, "F", 0), 0);
  char buffer[16];
  EXPECT_EQ(ReadArchiveEntry(s, buffer, 10), 10u);
  EXPECT_EQ(ArchiveEntryEof(s), 0);  // exactly at the end is not yet end of file
  EXPECT_EQ(ReadArchiveEntry(s, buffer, 10), 0u);
  // The flag is set (-1) only once a read has returned nothing.
  EXPECT_EQ(ArchiveEntryEof(s), -1);
  EXPECT_EQ(ReadArchiveEntry(s, buffer, 10), 0u);
  struct Seek { std::int64_t offset; int origin; std::int64_t expected; };
  // Origins 0, 1 and 2 count from the start, the current position and the end, and results clamp
  // to 0..10. From 0: -5 gives 0 and 15 gives 10; from 3, +4 gives 7; -100 gives 0; -2 from the
  // end gives 8. Origin 9, from position 10, lands on 6 as origin 0 would. The extreme offsets
  // clamp to the bounds. Every seek returns 0 and clears the flag.
  for (Seek k : {Seek{-5, 0, 0}, Seek{15, 0, 10}, Seek{3, 0, 3}, Seek{4, 1, 7}, Seek{-100, 1, 0},
                 Seek{-2, 2, 8}, Seek{5, 2, 10}, Seek{6, 9, 6}, Seek{INT64_MAX, 1, 10}, Seek{INT64_MIN, 2, 0}}) {
    EXPECT_EQ(SeekArchiveEntry(s, k.offset, k.origin), 0);
    EXPECT_EQ(TellArchiveEntry(s), k.expected) << k.offset << " " << k.origin;
    EXPECT_EQ(ArchiveEntryEof(s), 0);
  }
  SeekArchiveEntry(s, 8, 0);
  // From position 8, a request for 16 bytes returns only the 2 that are left.
  EXPECT_EQ(ReadArchiveEntry(s, buffer, 16), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(CloseArchiveEntry(s), 0);
  // Closing must also clear the handle, as a failed open does.
  EXPECT_EQ(s.fileHandle, nullptr);
}

// The last argument 1 opens an entry asynchronously. A packed entry opens with step 1 pending,
// which CheckArchiveEntryReady finishes. On an unpacked entry a read returns its count at once but
// leaves step 2 pending. The caller's buffer still holds stored bytes until the next operation on
// the stream, so it must stay valid until then.
TEST_F(EntryStreams, AsynchronousReadsFinishAtTheNextOperation) {
  const std::string content = patterned(3000);
  open(5, {fileItem("U", content), fileItem("P", content, true)});
  EntryStream packed;
  ASSERT_EQ(OpenArchiveEntry(packed, state_, "P", 1), 0);
  EXPECT_EQ(packed.pendingStep, 1);
  EXPECT_EQ(CheckArchiveEntryReady(packed), 1);
  EXPECT_EQ(packed.pendingStep, 0);
  std::string out(3000, '\0');
  EXPECT_EQ(ReadArchiveEntry(packed, out.data(), out.size()), 3000u);
  EXPECT_EQ(out, content);
  CloseArchiveEntry(packed);

  EntryStream unpacked;
  ASSERT_EQ(OpenArchiveEntry(unpacked, state_, "U", 1), 0);
  std::string first(1000, '\0'), second(2000, '\0');
  EXPECT_EQ(ReadArchiveEntry(unpacked, first.data(), 1000), 1000u);
  EXPECT_EQ(unpacked.pendingStep, 2);
  EXPECT_NE(first, content.substr(0, 1000));  // still as stored
  EXPECT_EQ(TellArchiveEntry(unpacked), 1000);  // finishes the step
  EXPECT_EQ(first, content.substr(0, 1000));
  EXPECT_EQ(ReadArchiveEntry(unpacked, second.data(), 2000), 2000u);
  // The stream now sits exactly at the end, which is not yet end of file.
  EXPECT_EQ(ArchiveEntryEof(unpacked), 0);
  EXPECT_EQ(second, content.substr(1000));
  CloseArchiveEntry(unpacked);
}

// Reads on the two streams alternate; each must continue from its own position and not from the
// other's.
TEST_F(EntryStreams, StreamsOfOneArchiveKeepTheirOwnPositions) {
  open(4, {fileItem("A", "aaaaaaaaaa"), fileItem("B", "bbbbbbbbbb")});
  EntryStream a, b;
  ASSERT_EQ(OpenArchiveEntry(a, state_, "A", 0), 0);
  ASSERT_EQ(OpenArchiveEntry(b, state_, "B", 0), 0);
  char x[5], y[5];
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ReadArchiveEntry(a, x, 5), 5u);
    EXPECT_EQ(ReadArchiveEntry(b, y, 5), 5u);
    EXPECT_EQ(std::string(x, 5), "aaaaa");
    EXPECT_EQ(std::string(y, 5), "bbbbb");
  }
  CloseArchiveEntry(a);
  CloseArchiveEntry(b);
}

// Each case edits the unscrambled image relative to the packed entry's dataOffset, then scrambles
// it again and reopens. Offsets 1 and 6 fall in the fields the case names. The entry must then
// refuse to open rather than read past its data.
TEST_F(EntryStreams, DamagedPackedEntriesFailToOpen) {
  open(5, {fileItem("P", patterned(4000), true)});
  const WrittenEntry& e = written_.entries[0];
  struct Damage { const char* what; std::size_t at; char value; };
  for (Damage d : {Damage{"decodedSize differs from dataSize", 1, 0x7F},
                   Damage{"packedTotal past the stored bytes", 6, 0x7F},
                   Damage{"a back-reference before the start", 9 + 1, 0}}) {
    std::string plain = written_.plain;
    // An offset of 10 marks the back-reference case, which rewrites two bytes instead of storing
    // d.value.
    if (d.at == 9 + 1) {
      // The body's first byte becomes an escape followed by a far reference.
      plain[e.dataOffset + 9] = plain[e.dataOffset + 8];
      // The byte after the escape is set to 0x02 or 0x03, whichever differs from the escape byte
      // at offset 8.
      plain[e.dataOffset + 10] = plain[e.dataOffset + 8] == 0x02 ? 0x03 : 0x02;
    } else {
      plain[e.dataOffset + d.at] = d.value;
    }
    reopen(written_.scramble(plain));
    EntryStream s;
    EXPECT_EQ(OpenArchiveEntry(s, state_, "P", 0), -1) << d.what;
    // A failed open leaves no handle behind.
    EXPECT_EQ(s.fileHandle, nullptr);
  }
}

// Neither a directory nor a path through a name the directory lacks opens as an entry. The same
// stream object is then reused for a successful open after the two failures.
TEST_F(EntryStreams, DirectoriesAndMissingNamesDoNotOpen) {
  open(6, {dirItem("D", {fileItem("F", "f")})});
  EntryStream s;
  EXPECT_EQ(OpenArchiveEntry(s, state_, "D", 0), -1);
  EXPECT_EQ(OpenArchiveEntry(s, state_, "D\\G", 0), -1);
  EXPECT_EQ(OpenArchiveEntry(s, state_, "D\\F", 0), 0);
  CloseArchiveEntry(s);
}

}  // namespace
}  // namespace orvo::test
