// orvo_shader_pack SOURCE_DIR OUTPUT: the kit's built-in shader archive. The
// directory's files go into an archive stored unpacked, and the whole
// archive image is LZ-packed: the kit decodes the image once, opens it in
// memory and reads every source where it lies.
#include <cstdio>
#include <fstream>
#include <string>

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
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT\n", argc > 0 ? argv[0] : "orvo_shader_pack");
    return 2;
  }
  orvo::tools::ArchivePlan plan;
  std::string error;
  if (!orvo::tools::planDirectory(argv[1], plan, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  storeUnpacked(plan.root);
  const std::string image = orvo::tools::encodeLz(orvo::tools::writeArchive(plan).bytes);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
