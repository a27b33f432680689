// A directory tree packed the way the build packs its own archives, read
// back with the archive reader.
#include <gtest/gtest.h>

#include <string>

#include "archive/lz.h"
#include "archive/memory_archive.h"
#include "archive_writer/directory_plan.h"
#include "platform/codepage.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

// Plans the folder under the test directory and returns the written archive image. A failed plan
// records a test failure with the planner's error text, but the bytes of whatever the plan holds
// are still written and returned.
std::string packed(const GameDir& dir, const std::string& folder) {
  ArchivePlan plan;
  std::string error;
  EXPECT_TRUE(planDirectory(dir.file(folder), plan, error)) << error;
  return writeArchive(plan).bytes;
}

// The content of a file of an archive image, or "<missing>".
std::string entry(std::string image, const std::string& name) {
  // Opens the image from memory and looks up one name as Shift-JIS. "<no archive>" means the image
  // would not open, "<missing>" means the lookup failed, and "<damaged>" means decoding from the
  // entry's offset to the end of the image did not give exactly the recorded size.
  archive::ArchiveState state;
  if (archive::OpenArchiveMemory(state, image.data(), image.size()) != 0) return "<no archive>";
  std::uint64_t offset = 0, size = 0;
  std::string content = "<missing>";
  if (archive::LocateArchiveEntry(state, platform::kShiftJis, name, &offset, &size) == 0) {
    content.assign(size, '\0');
    if (archive::DecodeLz(image.data() + offset, image.size() - offset, content.data()) !=
        static_cast<std::int64_t>(size)) {
      content = "<damaged>";
    }
  }
  // Reached after both a found and a missing lookup, so the state is closed and cleared either
  // way; only the early "<no archive>" return skips it.
  archive::CloseAndClearArchive(state);
  return content;
}

// Covers a nested tree with a binary file, a non-ASCII name and an empty directory. Every file
// must read back under a backslash path, with ASCII case ignored ("MODELS" finds "models") and the
// UTF-8 component converted to Shift-JIS. The empty directory must give no file entry.
TEST(DirectoryPlan, EveryFileOfTheTreeReadsBackUnderItsShiftJisName) {
  GameDir dir;
  // The explicit length of 11 keeps the leading NUL; built from the literal alone, the string
  // would end before its first byte.
  const std::string binary("\0\x01\xFF\x80 model", 11);
  dir.write("tree/top.txt", "top");
  dir.write("tree/models/cube.obj", binary);
  dir.write("tree/models/tex/\xE7\x94\xBB.png", "picture");  // 画
  std::filesystem::create_directories(dir.file("tree/empty"));
  const std::string image = packed(dir, "tree");
  EXPECT_EQ(entry(image, "top.txt"), "top");
  EXPECT_EQ(entry(image, "MODELS\\cube.obj"), binary);
  EXPECT_EQ(entry(image, "models\\tex\\" + platform::utf8ToSjis("\xE7\x94\xBB") + ".png"), "picture");
  EXPECT_EQ(entry(image, "empty"), "<missing>");  // a directory, not a file
}

// Both trees hold the same four files, each file's content being its own relative name, but they
// are created in opposite orders. Equal images show that the plan's order does not depend on the
// order of creation.
TEST(DirectoryPlan, TheSameTreeGivesTheSameBytesWhateverTheOrderItWasMadeIn) {
  GameDir dir;
  for (const char* name : {"a/x", "a/b", "a/c/d", "z"}) dir.write(std::string("one/") + name, name);
  for (const char* name : {"z", "a/c/d", "a/b", "a/x"}) dir.write(std::string("two/") + name, name);
  EXPECT_EQ(packed(dir, "one"), packed(dir, "two"));
}

TEST(DirectoryPlan, AMissingTreeIsRefusedWithItsName) {
  GameDir dir;
  ArchivePlan plan;
  std::string error;
  EXPECT_FALSE(planDirectory(dir.file("absent"), plan, error));
  // The error text must name the missing folder, not just report a failure.
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

}  // namespace
}  // namespace orvo::test
