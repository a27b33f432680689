// Opens arbitrary bytes as an archive file and as an archive in memory, and
// reads every entry it can reach. No input may crash, hang, read or write
// outside a buffer; an image in memory must come back as it was given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_text.h"
#include "archive/entry_stream.h"
#include "archive/memory_archive.h"
#include "archive/wildcard.h"
#include "platform/utf16.h"

namespace {

using namespace orvo::archive;

// Caps both the files collected and the members read from any one directory, so a table that
// claims a huge entry count still ends the walk quickly.
constexpr std::size_t kMostEntries = 256;

// Paths (in the archive's code page) of every file reachable from the root.
std::vector<std::string> listFiles(const ArchiveState& state) {
  std::vector<std::string> found;
  std::set<std::uint64_t> visited;
  // A stack of directories still to read, each with the path prefix of its members; the walk
  // starts at the root directory at offset 0 with an empty prefix and goes depth first.
  std::vector<std::pair<std::uint64_t, std::string>> pending{{0, ""}};
  const std::string separator = AsciiInCodePage(state.codePage, "\\");
  while (!pending.empty() && found.size() < kMostEntries) {
    auto [offset, prefix] = pending.back();
    pending.pop_back();
    // A directory offset seen before is skipped, so a subdirectory that points back at an ancestor
    // or at itself cannot loop forever.
    if (!visited.insert(offset).second) continue;
    DirectoryEntry dir;
    if (!ReadDirectoryEntry(state, offset, dir)) continue;
    FileEntry entry;
    for (std::uint64_t i = 0; i < dir.entryCount && i < kMostEntries && ReadDirectoryMember(state, dir, i, entry); ++i) {
      NameView name;
      if (!ReadNameEntry(state, entry.nameOffset, name)) continue;
      // Stored names take name.units units of 4 bytes each; UntilNul then cuts the name at its
      // terminator in the archive's code page.
      std::string_view stored(reinterpret_cast<const char*>(name.stored), std::size_t{name.units} * 4);
      std::string path = prefix + std::string(UntilNul(state.codePage, stored));
      if (entry.isDirectory()) {
        // A subdirectory is read from the low 32 bits of dataAddress, and its members get the
        // parent's path plus the code page's backslash.
        pending.emplace_back(entry.dataAddress & 0xFFFFFFFFu, path + separator);
      } else {
        found.push_back(path);
      }
    }
  }
  return found;
}

void readAll(ArchiveState& state, const std::string& path, int async) {
  EntryStream stream;
  if (OpenArchiveEntry(stream, state, path, async) != 0) return;
  std::vector<std::uint8_t> buffer(4096);
  // Read sizes run 1, 4, 13, 40, 121, 364, 1093, 3280, 1649 and so on; the modulo keeps every size
  // within 1..4096, the buffer's length.
  std::uint64_t chunk = 1;
  for (int i = 0; i < 64; ++i) {
    std::uint64_t got = ReadArchiveEntry(stream, buffer.data(), chunk);
    if (got > chunk) __builtin_trap();
    chunk = chunk * 3 % 4096 + 1;
    // Only an empty read at end of file ends the loop early; a short read alone does not.
    if (got == 0 && ArchiveEntryEof(stream) != 0) break;
  }
  // The seeks, reads and queries below only exercise positioning and state paths; their results
  // are ignored.
  SeekArchiveEntry(stream, -3, 2);
  ReadArchiveEntry(stream, buffer.data(), buffer.size());
  SeekArchiveEntry(stream, 1, 0);
  TellArchiveEntry(stream);
  CheckArchiveEntryReady(stream);
  CloseArchiveEntry(stream);
}

void searchAll(const ArchiveState& state) {
  for (const char* pattern : {"*", "*.*", "?", "A*\\*"}) {
    ArchiveFindRecord* record = FindFirstInArchive(state, AsciiInCodePage(state.codePage, pattern), nullptr);
    if (!record) continue;
    orvo::platform::FindInfo info;
    // The caller advances nextIndex after each match, and at most 64 matches are taken per
    // pattern.
    for (int i = 0; i < 64 && FindMatchInArchive(*record, &info) == 0; ++i) ++record->nextIndex;
    delete record;
  }
}

std::u16string scratchPath() {
  // Made once per process; the process id keeps concurrent fuzzers from sharing a file, and
  // /dev/shm is used when it is writable.
  static std::u16string path = orvo::platform::utf8ToUtf16(
      (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/archive_open_fuzz_" +
      std::to_string(getpid()) + ".ovda");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string path = scratchPath();
  const std::string utf8 = orvo::platform::utf16ToUtf8(path);
  if (FILE* f = std::fopen(utf8.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  {
    ArchiveState state;
    if (OpenArchiveFile(state, path) == 0) {
      std::vector<std::string> files = listFiles(state);
      int async = 0;
      for (const std::string& file : files) {
        readAll(state, file, async);
        // Entries alternate between async 0 and 1, so both opening modes see the same archive.
        async ^= 1;
      }
      // A path with a ".." component tests how a lookup treats it, whether or not any entry
      // matches.
      readAll(state, AsciiInCodePage(state.codePage, "A\\B\\..\\C"), 0);
      searchAll(state);
      CloseArchive(state);
    }
  }
  {
    std::vector<std::uint8_t> image(data, data + size);
    ArchiveState state;
    if (OpenArchiveMemory(state, image.data(), image.size()) == 0) {
      for (const std::string& file : listFiles(state)) {
        std::uint64_t offset = 0, entrySize = 0;
        if (LocateArchiveEntry(state, state.codePage, file, &offset, &entrySize) == 0) {
          // A located entry's first byte (unpacked) or LZ header lies in the image.
          volatile std::uint8_t sink = offset < image.size() ? image[offset] : 0;
          if (entrySize && offset >= image.size()) __builtin_trap();
          (void)sink;
        }
      }
      // Passes null outputs and a fixed code page, so a lookup must cope when it has nowhere to
      // store its results.
      LocateArchiveEntry(state, 1252, "a.txt", nullptr, nullptr);
      CloseAndClearArchive(state);
    }
    if (size && std::memcmp(image.data(), data, size) != 0) __builtin_trap();
  }
  return 0;
}
