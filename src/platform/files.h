#pragma once
// Plain files named the Windows way. Scripts give Shift-JIS names that may use
// '\' and any letter case; Linux file systems are UTF-8 and case-sensitive.
#include <cstdio>
#include <string>
#include <string_view>

namespace orvo::platform {

// The Linux path for a script-given file name: converted to UTF-8, '\' turned
// into '/', and each component that does not exist as written replaced by an
// entry of its directory that matches it ignoring letter case. A component
// with no match is kept as written, so new files get the name as written.
std::string resolvePath(std::string_view sjisName);

// The same for a name that is already UTF-8.
std::string resolveUtf8Path(std::string_view utf8Name);

// fopen of a script-given file name; mode as for fopen ("rb", "wb", ...).
std::FILE* openFile(std::string_view sjisName, const char* mode);

// Reads a whole file (binary). False when it cannot be opened or read.
bool readWholeFile(std::string_view sjisName, std::string& out);

}  // namespace orvo::platform
