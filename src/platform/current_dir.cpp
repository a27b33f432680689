#include "platform/current_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/files.h"
#include "platform/utf16.h"

namespace orvo::platform {
namespace {

std::mutex mutex;
std::optional<std::u16string> standIn;
// The process's directory as last read. The process moves only through
// setCurrentDirectory, which forgets it, so it is read once, not per path.
std::optional<std::u16string> remembered;

}  // namespace

std::u16string currentDirectory() {
  std::lock_guard<std::mutex> hold(mutex);
  if (standIn) return *standIn;
  if (remembered) return *remembered;
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return u"/";  // not remembered: the next question asks again
  remembered = utf8ToUtf16(cwd);
  std::free(cwd);
  return *remembered;
}

bool setCurrentDirectory(std::u16string_view directory) {
  {
    std::lock_guard<std::mutex> hold(mutex);
    if (standIn) {
      *standIn = std::u16string(directory);
      return true;
    }
  }
  if (directory.empty()) return false;
  std::string path = resolveUtf8Path(utf16ToUtf8(directory));
  std::lock_guard<std::mutex> hold(mutex);
  if (::chdir(path.c_str()) != 0) return false;
  remembered.reset();
  return true;
}

void forgetCurrentDirectory() {
  std::lock_guard<std::mutex> hold(mutex);
  remembered.reset();
}

void standInCurrentDirectory(std::optional<std::u16string> directory) {
  std::lock_guard<std::mutex> hold(mutex);
  standIn = std::move(directory);
}

}  // namespace orvo::platform
