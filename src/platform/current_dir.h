#pragma once
// The process current directory as UTF-16. Tests stand a fixed directory in
// for it (for example a Windows-style "C:\GAME"), so that paths are made
// absolute against it without the process moving.
#include <optional>
#include <string>
#include <string_view>

namespace orvo::platform {

// The current directory: the stand-in while one is set, else the process's,
// read from the system once and remembered from then on.
std::u16string currentDirectory();

// Changes the current directory ('\' or '/', any letter case); false when the
// directory does not exist. With a stand-in set, the stand-in is replaced.
bool setCurrentDirectory(std::u16string_view directory);

// Makes the next question read the process's directory again: for the
// start and end of a run, which cannot know where the host moved the process
// before (the directory otherwise moves only through setCurrentDirectory).
void forgetCurrentDirectory();

// Sets (or, with nullopt, removes) the stand-in.
void standInCurrentDirectory(std::optional<std::u16string> directory);

}  // namespace orvo::platform
