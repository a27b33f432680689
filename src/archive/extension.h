#pragma once
// The extension of archive file names: the archive that stands for a directory
// D is the file "D.<extension>". Empty means the built-in "ARC".
#include <string>

namespace orvo::archive {

// `text` in the kit's character code page (932). Returns 0.
int SetArchiveExtension(const char* text);

// A text of 1 to 63 UTF-16 units is stored; null, empty or longer texts give
// back the built-in extension. Returns 0.
int StoreArchiveExtension(const char16_t* text);

// The extension in use ("ARC" while none is stored).
std::u16string ArchiveExtension();

}  // namespace orvo::archive
