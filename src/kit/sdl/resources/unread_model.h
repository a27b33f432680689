#pragma once
// The one line on stderr that a model that does not load leaves. What the
// reader says comes from a library that quotes file names and file contents
// as it finds them: Shift-JIS names, line breaks, escape sequences. The line
// shows it all as one line of UTF-8 that holds no control character.
#include <string>
#include <string_view>

namespace orvo::sdl {

// Shift-JIS text as one line of UTF-8: a byte that is no Shift-JIS becomes
// U+FFFD; a run of control characters becomes one space where it parts two
// words, and nothing at either end or beside a space.
std::string readableLine(std::string_view sjis);

// "orvorun: cannot read the model NAME: WHY"; WHY as readableLine shows it,
// or our own word when nothing is left of it.
void sayModelUnread(std::string_view sjisName, std::string_view sjisWhy);

}  // namespace orvo::sdl
