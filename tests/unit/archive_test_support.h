#pragma once
// Shared pieces of the archive tests: the reader's keys for the test writer,
// archives in temporary directories, and UTF-16 paths.
#include <string>
#include <string_view>

#include "archive/archive_format.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace orvo::test {

inline ArchiveKeyBytes defaultKey() {
  archive::ArchiveKey key;
  archive::MakeArchiveKey(nullptr, key);
  return key;
}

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
