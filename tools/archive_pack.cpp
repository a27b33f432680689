// orvo_archive_pack [--memory-image] SOURCE_DIR OUTPUT: packs a directory
// tree into an asset archive (a game's assets, the example games' at build
// time) and says what it wrote: entries, bytes and key, so that a game maker
// sees that the archive holds what the script will ask for.
// With --memory-image it writes the kit's built-in form (its shaders): the
// files stored unpacked and the whole archive image LZ-packed, so that the
// kit decodes the image once, opens it in memory and reads every file where
// it lies.
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "archive_writer/archive_writer.h"
#include "archive_writer/directory_plan.h"
#include "platform/broken_pipes.h"
#include "platform/file_save.h"

namespace {

void storeUnpacked(std::vector<orvo::tools::ArchiveItem>& items) {
  for (orvo::tools::ArchiveItem& item : items) {
    item.pack = false;
    storeUnpacked(item.children);
  }
}

struct Tally {
  std::uint64_t files = 0;
  std::uint64_t folders = 0;
  std::uint64_t contentBytes = 0;
};

void tally(const std::vector<orvo::tools::ArchiveItem>& items, Tally& t) {
  for (const orvo::tools::ArchiveItem& item : items) {
    if (item.directory) {
      ++t.folders;
      tally(item.children, t);
    } else {
      ++t.files;
      t.contentBytes += item.content.size();
    }
  }
}

// One line on stdout: "OUTPUT: 4 files and 1 folder (12345 bytes), 6789
// bytes written, default key 46 AE ...". The directory plan always scrambles
// with the build's default key.
void report(const char* output, const orvo::tools::ArchivePlan& plan, std::uint64_t written) {
  Tally t;
  tally(plan.root, t);
  std::printf("%s: %llu file%s and %llu folder%s (%llu bytes), %llu bytes written, default key", output,
              static_cast<unsigned long long>(t.files), t.files == 1 ? "" : "s",
              static_cast<unsigned long long>(t.folders), t.folders == 1 ? "" : "s",
              static_cast<unsigned long long>(t.contentBytes), static_cast<unsigned long long>(written));
  for (std::uint8_t byte : plan.key) std::printf(" %02X", byte);
  std::printf("\n");
}

// Packs `source` into `output`. The archive is written beside the output
// and takes its name only once whole, so a pack that fails (a full disk)
// leaves the previous archive byte for byte.
int pack(const char* source, const char* output, bool memoryImage) {
  orvo::tools::ArchivePlan plan;
  orvo::tools::PlanSkips skips;
  skips.output = output;
  std::string error;
  const bool planned = orvo::tools::planDirectory(source, plan, error, &skips);
  for (const std::string& line : skips.lines) std::fprintf(stderr, "%s\n", line.c_str());
  if (!planned) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (memoryImage) storeUnpacked(plan.root);
  std::string bytes = orvo::tools::writeArchive(plan).bytes;
  if (memoryImage) bytes = orvo::tools::encodeLz(bytes);
  if (!orvo::platform::replaceWholeFile(output, bytes)) {
    std::fprintf(stderr, "%s: cannot be written\n", output);
    return 1;
  }
  report(output, plan, bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  orvo::platform::outliveBrokenPipes();
  const bool memoryImage = argc == 4 && std::strcmp(argv[1], "--memory-image") == 0;
  if (argc != 3 && !memoryImage) {
    std::fprintf(stderr, "usage: %s [--memory-image] SOURCE_DIR OUTPUT\n",
                 argc > 0 ? argv[0] : "orvo_archive_pack");
    return 2;
  }
  // Whatever the tree holds, the tool ends with one line and exit 1, never
  // an abort.
  try {
    return pack(argv[argc - 2], argv[argc - 1], memoryImage);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", argv[argc - 2], failure.what());
    return 1;
  }
}
