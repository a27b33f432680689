#pragma once
// Message boxes of the engine. Texts are written here in UTF-8 and reach the
// kit in Shift-JIS, as the original program's boxes did.
#include <string_view>

#include "kit/kit.h"

namespace orvo {

inline constexpr std::string_view kErrorCaption = "エラー";

void showBox(Kit& kit, std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon);

// The error box naming a script line: the text, then "行番号：" and the
// 1-based line number.
void showLineError(Kit& kit, std::string_view utf8Text, int lineNumber);

}  // namespace orvo
