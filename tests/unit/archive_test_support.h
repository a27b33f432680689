#pragma once
// Shared pieces of the archive tests: the reader's keys for the test writer,
// archives in temporary directories, and UTF-16 paths.
#include <string>
#include <string_view>

#include "archive/archive_format.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"
#include <gtest/gtest.h>

namespace orvo::test {

inline ArchiveKeyBytes alternateKey() { return archive::AlternateArchiveKey(); }

inline std::u16string u16(std::string_view utf8) {
  return std::u16string(utf8.begin(), utf8.end());  // ASCII paths only
}

// A small tree used by many tests:
//   A.TXT, img\a.png (packed when the version allows), img\sub\deep.bin, empty.dat
inline std::vector<ArchiveItem> sampleTree() {
  return {
      fileItem("A.TXT", "alpha text"),
      dirItem("img", {fileItem("a.png", std::string(3000, 'p') + "PNG-TAIL", true),
                      dirItem("sub", {fileItem("deep.bin", "deep bytes 0123456789")})}),
      fileItem("empty.dat", ""),
  };
}

}  // namespace orvo::test

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "archive/archive_lookup.h"
#include "archive/extension.h"
#include "archive/file_layer.h"
#include "platform/current_dir.h"
#include "platform/kit_log.h"

namespace orvo::test {

// A temporary folder that is the process's current directory, with a
// Windows-style current directory ("C:\GAME") standing in for it: a path
// "C:\GAME\X" is made absolute against "C:\GAME" and, when opened, is the file
// "C:/GAME/X" inside the folder. Each test starts with a fresh layer (unused
// archives swept, no cached lookup) and the extension "ovda".
class ArchiveLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char* old = ::getcwd(nullptr, 0);
    oldDirectory_ = old ? old : "/";
    std::free(old);
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    platform::standInCurrentDirectory(u"C:\\GAME");
    archive::TermArchiveFileLayer();
    archive::InitArchiveFileLayer();
    archive::ClearLookupCache();
    archive::StoreArchiveExtension(u"ovda");
    platform::setKitLogSink([this](std::string_view text) { log_.emplace_back(text); });
  }
  void TearDown() override {
    platform::setKitLogSink({});
    platform::standInCurrentDirectory(std::nullopt);
    archive::TermArchiveFileLayer();
    archive::ClearLookupCache();
    ASSERT_EQ(::chdir(oldDirectory_.c_str()), 0);
  }

  // Writes a file at a path relative to the folder ('/'-separated).
  void put(const std::string& path, const std::string& bytes) {
    std::filesystem::path full = std::filesystem::path(dir_.path()) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
  }

  void putArchive(const std::string& path, std::vector<ArchiveItem> root, int version = 5) {
    ArchivePlan plan;
    plan.version = version;
    plan.key = defaultKey();
    plan.root = std::move(root);
    put(path, writeArchive(plan).bytes);
  }

  void remove(const std::string& path) { std::filesystem::remove(std::filesystem::path(dir_.path()) / path); }

  GameDir dir_;
  std::string oldDirectory_;
  std::vector<std::string> log_;
};

}  // namespace orvo::test
