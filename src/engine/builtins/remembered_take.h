#pragma once
// The remembered take. A take (take_operands.h) whose every operand names a
// word that the line's scan reaches, and none of which is a text word (whose
// step may write an operand word anew), depends on the line's text and the
// operand list alone, apart from what its steps read from the stores and the
// index variables. Its first run on a walked line decides which steps act
// and how (line_words.h's TakeForm); a later take of the line with the same
// format, word positions and operand kinds and words copies the words and
// runs those steps, over the slots of its own list.
//
// A decision is good while the line's scan is the one it was made with: the
// take that scans a line afresh always decides anew.
#include <cstdint>
#include <initializer_list>

#include "engine/builtins/take_operands.h"
#include "engine/line_words.h"

namespace orvo {

// After a take ran step by step over `form`, the line's scan with `format`
// of `count` fields into the words at `positions` (byFormat: 0, 1, ... as
// the format's "%s" come): its decision, or none when a step depends on more.
void decideTake(LineScan& form, const char* format, bool byFormat, const std::uint8_t* positions, int count,
                std::initializer_list<Operand> operands);

// Whether `form`'s decision serves this take: by format, or by word list.
bool decidedFor(const LineScan& form, const char* format, std::initializer_list<Operand> operands);
bool decidedFor(const LineScan& form, const char* format, std::initializer_list<int> words,
                std::initializer_list<Operand> operands);

// The decided take of the line whose scan `form` is, over the call's
// operands.
void applyTake(Engine& engine, const char* line, LineScan& form, const Operand* operands);

}  // namespace orvo
