// orvo_archive_pack [--memory-image] SOURCE_DIR OUTPUT: packs a directory
// tree into an asset archive at build time (the example games' assets).
// With --memory-image it writes the kit's built-in form (its shaders): the
// files stored unpacked and the whole archive image LZ-packed, so that the
// kit decodes the image once, opens it in memory and reads every file where
// it lies.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "archive_writer/archive_writer.h"
#include "archive_writer/directory_plan.h"

namespace {

void storeUnpacked(std::vector<orvo::tools::ArchiveItem>& items) {
  for (orvo::tools::ArchiveItem& item : items) {
    item.pack = false;
    storeUnpacked(item.children);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool memoryImage = argc == 4 && std::strcmp(argv[1], "--memory-image") == 0;
  if (argc != 3 && !memoryImage) {
    std::fprintf(stderr, "usage: %s [--memory-image] SOURCE_DIR OUTPUT\n",
                 argc > 0 ? argv[0] : "orvo_archive_pack");
    return 2;
  }
  const char* source = argv[argc - 2];
  const char* output = argv[argc - 1];
  orvo::tools::ArchivePlan plan;
  std::string error;
  if (!orvo::tools::planDirectory(source, plan, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (memoryImage) storeUnpacked(plan.root);
  std::string bytes = orvo::tools::writeArchive(plan).bytes;
  if (memoryImage) bytes = orvo::tools::encodeLz(bytes);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", output);
    return 1;
  }
  return 0;
}
