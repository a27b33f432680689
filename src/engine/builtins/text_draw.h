#pragma once
// Formatted text on the screen: every format goes through the print-format
// check before the kit sees it, so a format can never make the kit read a
// value that was not passed. The orbit camera's overlay draws through here
// as the text built-ins do.
#include "kit/kit.h"

namespace orvo {

// Formatted text in the kit's default font, top-left corner at (x, y), with
// `count` values (at most kMaxFormatValues).
int drawScriptText(Kit& kit, int x, int y, Color color, const char* format, const double* values,
                   int count);

// The same in a font handle (kDefaultFont allowed); -1 and nothing drawn for
// a handle the kit refuses.
int drawScriptFontText(Kit& kit, int x, int y, Color color, int font, const char* format,
                       const double* values, int count);

// Width in pixels of the formatted text in the font; -1 for a refused handle.
int scriptTextWidth(Kit& kit, int font, const char* format, const double* values, int count);

}  // namespace orvo
