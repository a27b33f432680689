#pragma once
// Saves that never destroy what they replace. A full disk, a file-size limit
// or any other write error leaves the previous file byte for byte: store
// files, text files, screen pictures, the core file and the archives that the
// archive tool packs all come through here.
#include <string>
#include <string_view>

namespace orvo::platform {

// Replaces the script-named file (Shift-JIS, named the Windows way) with
// `bytes`, or creates it. The bytes go to a temporary file in the same
// directory, which is flushed to the disk and then renamed over the old file,
// so the name holds either the old or the new contents, never a part. On
// failure the temporary file is removed and false returned. A symbolic link
// stays and its file is replaced; an existing file that is not a regular
// file or may not be written is left alone (false), as an open would refuse
// it.
bool saveWholeFile(std::string_view sjisName, std::string_view bytes);

// The same for a Linux path as it stands (UTF-8, '/', exact letter case),
// for the tools that game makers run.
bool replaceWholeFile(const std::string& linuxPath, std::string_view bytes);

// Adds `bytes` at the end of the file, creating it when missing. An append
// that cannot be written whole is cut back to the file's length before it
// (a file that it created is removed again), and false returned.
bool appendToFile(std::string_view sjisName, std::string_view bytes);

}  // namespace orvo::platform
