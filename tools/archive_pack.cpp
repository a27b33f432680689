// orvo_archive_pack SOURCE_DIR OUTPUT: packs a directory tree into an asset
// archive at build time (the kit's shaders, the example games' assets).
#include <cstdio>
#include <fstream>
#include <string>

#include "archive_writer/archive_writer.h"
#include "archive_writer/directory_plan.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT.ovda\n", argc > 0 ? argv[0] : "orvo_archive_pack");
    return 2;
  }
  orvo::tools::ArchivePlan plan;
  std::string error;
  if (!orvo::tools::planDirectory(argv[1], plan, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string bytes = orvo::tools::writeArchive(plan).bytes;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
