#pragma once
// Tests write their archives with the same writer that packs the build's
// own archives.
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_format.h"
#include "archive_writer/archive_writer.h"

namespace orvo::test {
using namespace orvo::tools;

// The key that a standard build reads archives with.
inline ArchiveKeyBytes defaultKey() {
  archive::ArchiveKey key;
  archive::MakeArchiveKey(nullptr, key);
  return key;
}

// An archive of `root` under the default key, as a game would ship it.
inline std::string defaultKeyArchive(std::vector<ArchiveItem> root) {
  ArchivePlan plan;
  plan.key = defaultKey();
  plan.root = std::move(root);
  return writeArchive(plan).bytes;
}

}  // namespace orvo::test
