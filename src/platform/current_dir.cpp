#include "platform/current_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/files.h"
#include "platform/utf16.h"

namespace orvo::platform {
namespace {

std::mutex standInMutex;
std::optional<std::u16string> standIn;

}  // namespace

std::u16string currentDirectory() {
  {
    std::lock_guard<std::mutex> hold(standInMutex);
    if (standIn) return *standIn;
  }
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return u"/";
  std::u16string dir = utf8ToUtf16(cwd);
  std::free(cwd);
  return dir;
}

bool setCurrentDirectory(std::u16string_view directory) {
  {
    std::lock_guard<std::mutex> hold(standInMutex);
    if (standIn) {
      *standIn = std::u16string(directory);
      return true;
    }
  }
  if (directory.empty()) return false;
  std::string path = resolveUtf8Path(utf16ToUtf8(directory));
  return ::chdir(path.c_str()) == 0;
}

void standInCurrentDirectory(std::optional<std::u16string> directory) {
  std::lock_guard<std::mutex> hold(standInMutex);
  standIn = std::move(directory);
}

}  // namespace orvo::platform
