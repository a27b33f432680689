#pragma once
// Numbers in scripts and files are always read and written in the C locale,
// whatever the user's locale or a library's setlocale call says.
namespace orvo::platform {

// Makes the calling thread format and scan numbers in the C locale for the
// rest of its life. The engine's thread calls it before anything else.
void useCLocaleForNumbers();

}  // namespace orvo::platform
