#pragma once
// Packing and loading of the line table: token substitution and the case pass
// of the resource keywords around it.
#include <cstddef>

#include "engine/state/script_lines.h"

namespace orvo {

// Length of a line once encoded: every encodable byte becomes four bytes.
size_t encodedLength(const char* line);

// Length of a line once its tokens are decoded.
size_t decodedLength(const char* line);

// True when a line can be packed: its encoded form fits in a slot, and so
// does the line that loading gives back.
bool fitsWhenPacked(const char* line);

// Encodes one line in place in its slot. False, leaving the line unchanged,
// when the encoded form would not fit in a slot.
bool encodeLine(char* slot);

// Turns every token in a line back into its plain text, in place; a damaged
// core line that would outgrow its slot is cut without splitting a character.
void decodeLine(char* slot);

// Encodes lines 0 to count-1. Returns 0, or the 1-based number of the first
// line whose encoded form would not fit (no line is changed then).
int encodeLines(ScriptLines& script);
void decodeLines(ScriptLines& script);

enum class CaseDirection { UpperToLower, LowerToUpper };

// "GRAPH ", "FONT ", "MODEL ", "SOUND " and their lower-case forms, anywhere
// in a line, over lines 0 to count-1.
void keywordCasePass(ScriptLines& script, CaseDirection direction);

}  // namespace orvo
