// The real kit's resource loads, headless: images, fonts and models opened
// through the file access table (plain files and archives), and the archive
// file layer's run from the kit's start to its shutdown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/extension.h"
#include "archive/file_layer.h"
#include "archive_test_support.h"
#include "kit/file_access.h"
#include "kit/sdl/sdl_kit_impl.h"
#include "platform/utf16.h"

namespace orvo::sdl {
namespace {

using test::GameDir;

// A fresh folder that is the process's current directory for the test.
class SdlKitLoads : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    archive::StoreArchiveExtension(u"ovda");
    restoreDefaultFileAccessTable();
  }
  void TearDown() override {
    restoreDefaultFileAccessTable();
    archive::TermArchiveFileLayer();
    std::filesystem::current_path(oldDirectory_);
  }

  GameDir dir_;
  std::filesystem::path oldDirectory_;
};

// --- The archive file layer from start to shutdown ---------------------------

TEST_F(SdlKitLoads, TheExtensionGoesToTheFileLayerAtOnce) {
  SdlKit kit;
  EXPECT_EQ(kit.setArchiveExtension("pak"), 0);
  EXPECT_EQ(archive::ArchiveExtension(), u"pak");
  EXPECT_EQ(kit.setArchiveExtension("ovda"), 0);
  EXPECT_EQ(archive::ArchiveExtension(), u"ovda");
}

// What the shutdown's slot 7 call saw: the directory, and whether the layer
// was still running then.
std::u16string restoredDirectory;
bool layerRanAtRestore = false;

int spySetDir(const char16_t* directory) {
  restoredDirectory = directory;
  // Ending a running layer succeeds; it is started again for the kit to end.
  layerRanAtRestore = archive::TermArchiveFileLayer() == 0;
  if (layerRanAtRestore) archive::InitArchiveFileLayer();
  return archive::ArchiveFileSetDir(directory);
}

TEST_F(SdlKitLoads, StartRunsTheLayerAndShutdownPutsTheDirectoryBackFirst) {
  archive::TermArchiveFileLayer();
  fileAccessTable().open = [](const char16_t*, int, int, int) -> std::uint32_t { return 0; };
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  EXPECT_EQ(fileAccessTable().open, defaultFileAccessTable().open);  // default table back
  EXPECT_EQ(archive::InitArchiveFileLayer(), -1);                     // already running

  std::filesystem::create_directory(dir_.file("elsewhere"));
  std::filesystem::current_path(dir_.file("elsewhere"));
  restoredDirectory.clear();
  fileAccessTable().setDir = spySetDir;
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_EQ(std::filesystem::path(platform::utf16ToUtf8(restoredDirectory)),
            std::filesystem::canonical(dir_.path()));
  EXPECT_TRUE(layerRanAtRestore);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir_.path()));
  EXPECT_EQ(archive::TermArchiveFileLayer(), -1);  // ended by the shutdown

  // A second shutdown touches neither the directory nor the layer.
  restoredDirectory.clear();
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_TRUE(restoredDirectory.empty());
}

}  // namespace
}  // namespace orvo::sdl
