#pragma once
// Plain files named the Windows way. Scripts give Shift-JIS names that may use
// '\' and any letter case; Linux file systems are UTF-8 and case-sensitive.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace orvo::platform {

// The Linux path for a script-given file name: converted to UTF-8, '\' turned
// into '/', and each component that does not exist as written replaced by an
// entry of its directory that matches it ignoring letter case. A component
// with no match is kept as written, so new files get the name as written.
std::string resolvePath(std::string_view sjisName);

// The same for a name that is already UTF-8. `missing`, when given, is set
// when the resolution found that the last component does not exist.
std::string resolveUtf8Path(std::string_view utf8Name, bool* missing = nullptr);

// A descriptor opened with O_NONBLOCK, kept only when it is a regular file:
// it comes back with blocking reads and writes (and its size in `size`),
// anything else is closed and -1 returned. `statusFlags` are the file status
// flags it was opened with (O_APPEND, ...), -1 to ask the descriptor.
int keepRegularFile(int fd, off_t* size = nullptr, int statusFlags = -1);

// Every file is read only when it is a regular file: it is opened without
// blocking, so that a named pipe never waits for a writer, and checked once
// open, so that a pipe, a directory or a device counts as missing. The
// descriptor (close-on-exec, blocking reads, its size in `size`) or -1.
int openRegularFile(const std::string& linuxPath, off_t* size = nullptr);

// A file named the Windows way (UTF-8, '\\' or '/', any letter case), opened
// for reading when it is a regular file, for a reader that uses pread alone:
// the descriptor stays non-blocking, which changes no read of a regular file
// (open(2)), so the open costs no flag call. The descriptor (close-on-exec,
// its size in `size`) or -1.
int openNamedFileForPread(std::string_view utf8Name, off_t* size = nullptr);

// A script-given file opened for reading in binary mode, as above; null when
// it is missing or not a regular file.
std::FILE* openForReading(std::string_view sjisName);

// Reads a whole file (binary). False when it cannot be opened or read.
bool readWholeFile(std::string_view sjisName, std::string& out);

}  // namespace orvo::platform
