#pragma once
// The engine's own texts: message boxes and the start-up caption. They are
// written here in UTF-8 and handed to the kit in Shift-JIS, the code page of
// every text the kit takes (kit/kit.h), so that they travel the same way as
// the script's own texts; this file is the engine's one use of the
// platform's code pages.
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace orvo {

inline constexpr std::string_view kErrorCaption = "エラー";

// An engine text as the kit takes it (Shift-JIS).
std::string kitText(std::string_view utf8Text);

void showBox(Kit& kit, std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon);

// A file name the game gave, for a line on stderr: in UTF-8, each control
// character a '?', so that the line stays one line and sets no terminal mode.
std::string shownName(std::string_view sjisName);

// The error box naming a script line: the text, then "行番号：" and the
// 1-based line number.
void showLineError(Kit& kit, std::string_view utf8Text, int lineNumber);

}  // namespace orvo
