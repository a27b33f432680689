// The current-directory slots: the process's own directory, never one inside
// an archive.
#include <algorithm>

#include "archive/file_layer.h"
#include "platform/current_dir.h"
#include "platform/utf16.h"

namespace orvo::archive {

int ArchiveFileSetDir(const char16_t* directory) {
  if (directory) platform::setCurrentDirectory(std::u16string_view(directory, platform::utf16Length(directory)));
  return 0;
}

int ArchiveFileGetDir(char16_t* buffer) {
  if (!buffer) return 0;
  std::u16string dir = platform::currentDirectory();
  // A directory that does not fit would come back cut, naming another
  // directory: it is handed out empty instead.
  if (dir.size() >= static_cast<std::size_t>(kDirectoryBufferUnits)) dir.clear();
  std::copy(dir.begin(), dir.end(), buffer);
  buffer[dir.size()] = 0;
  return 0;
}

}  // namespace orvo::archive
