#pragma once
// The plan of an archive that holds a directory tree of plain files, for the
// build steps that pack assets: the same tree always gives the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "archive_writer/archive_writer.h"

namespace orvo::tools {

// What a plan leaves out of the tree besides sockets, pipes, devices and
// links to nothing.
struct PlanSkips {
  // A file that is never packed, whatever name reaches it: the archive being
  // written, when it lies inside the tree (empty: none).
  std::filesystem::path output;
  // One line for each link left out because following it never ends: a link
  // to itself, or to a folder that holds it.
  std::vector<std::string> lines;
};

// Every regular file under `root` (itself not included), LZ-packed, names in
// Shift-JIS, entries in byte order of their names, no file times, scrambled
// with the build's default key. False with a reason in `error` when the
// tree cannot be read or a name has no Shift-JIS form.
bool planDirectory(const std::filesystem::path& root, ArchivePlan& plan, std::string& error,
                   PlanSkips* skips = nullptr);

}  // namespace orvo::tools
