/*
 * Keeps the process-wide archive file extension, guarded by one mutex so that setters and readers
 * on any thread see a whole value.
 */
#include "archive/extension.h"

#include <mutex>

#include "archive/archive_text.h"
#include "platform/utf16.h"

namespace orvo::archive {
namespace {

constexpr std::size_t kLongestExtension = 63;

std::mutex extensionMutex;
std::u16string archiveExtension;  // empty: "ARC"

}  // namespace

int SetArchiveExtension(const char* text) {
  if (!text) return StoreArchiveExtension(nullptr);
  std::u16string wide;
  // A text that does not convert cannot name any file: the built-in stands.
  if (!platform::textToUtf16(text, kKitCodePage, wide)) return StoreArchiveExtension(nullptr);
  return StoreArchiveExtension(wide.c_str());
}

int StoreArchiveExtension(const char16_t* text) {
  std::size_t length = platform::utf16Length(text);
  std::lock_guard<std::mutex> hold(extensionMutex);
  // Clearing restores the built-in extension.
  if (length == 0 || length > kLongestExtension) {
    archiveExtension.clear();
  } else {
    archiveExtension.assign(text, length);
  }
  return 0;
}

std::u16string ArchiveExtension() {
  std::lock_guard<std::mutex> hold(extensionMutex);
  // Returns a copy made under the lock, never a reference to the shared string.
  return archiveExtension.empty() ? std::u16string(u"ARC") : archiveExtension;
}

}  // namespace orvo::archive
