#pragma once
// The statement scans of a stored line ("%s = %s + %s" and the like), which a
// frame repeats on the same text: the first scan remembers where its words lie
// in the line, and a later scan with the same format copies them from there.
// The copy writes exactly what the scan writes (each converted word and its
// NUL; words the scan does not reach keep their text) and returns the same
// count. The line's summary holds the memory, and a summary is made afresh
// whenever the line changes, so the memory always describes the line's text.
#include <initializer_list>

#include "engine/line_summary.h"
#include "engine/operands.h"

namespace orvo {

using OperandWord = char[kWordBytes];

// scanText(line, format, words), for formats of at most LineWords::kWords
// word fields (-1, and nothing scanned, for more).
int scanLineWords(const char* line, LineSummary& summary, const char* format,
                  std::initializer_list<OperandWord*> words);

}  // namespace orvo
