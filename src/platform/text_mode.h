#pragma once
// Files as the Windows C library's text mode sees them. Games were written on
// Windows: their mode file, source pointer, scripts and text files rely on it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvo::platform {

// Text-mode view of raw file bytes: a carriage return right before a line
// feed is dropped, and a Ctrl-Z byte (0x1A) ends the file.
std::string fromTextMode(std::string_view raw);

// Text-mode form for writing: every line feed is stored as CR LF.
std::string toTextMode(std::string_view text);

// Reads a whole file in text mode and hands it out line by line like fgets.
class TextModeReader {
 public:
  // Opens a script-given (Shift-JIS) file name; false when it cannot be read.
  bool open(std::string_view sjisName);
  // Reads at most cap-1 bytes, stopping after the first line feed, and puts a
  // NUL after them. False, with buf untouched, at the end of the file.
  bool readLine(char* buf, size_t cap);

 private:
  std::string data_;
  size_t pos_ = 0;
};

// The streaming form of readLine above for a file opened in binary mode, for
// callers that must not hold a whole file: it takes from the file only what
// it hands out.
bool readTextModeLine(std::FILE* file, char* buf, size_t cap);

}  // namespace orvo::platform
