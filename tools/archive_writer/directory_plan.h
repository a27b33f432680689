#pragma once
// The plan of an archive that holds a directory tree of plain files, for the
// build steps that pack assets: the same tree always gives the same bytes.
#include <filesystem>
#include <string>

#include "archive_writer/archive_writer.h"

namespace orvo::tools {

// Every regular file under `root` (itself not included), LZ-packed, names in
// Shift-JIS, entries in byte order of their names, no file times, scrambled
// with the build's default key. False with a reason in `error` when the
// tree cannot be read or a name has no Shift-JIS form.
bool planDirectory(const std::filesystem::path& root, ArchivePlan& plan, std::string& error);

}  // namespace orvo::tools
