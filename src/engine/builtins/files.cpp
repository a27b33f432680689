// File built-ins: write ($59) or append ($61) a formatted text with four
// values, and read the first line of a file ($60). Files are the script's
// own plain files, named as it writes them, in the Windows text mode that
// games rely on: every newline is stored as CR LF and read back as one
// newline. Each call opens and closes its file; a file that cannot be
// opened is skipped without a word. A write that cannot complete leaves the
// file as it was before the call.
#include <cstdio>
#include <string>

#include "engine/builtins/builtins.h"
#include "engine/builtins/take_operands.h"
#include "engine/builtins/text_element.h"
#include "engine/format_check.h"
#include "engine/references.h"
#include "engine/text_edit.h"
#include "platform/file_save.h"
#include "platform/files.h"
#include "platform/text_mode.h"

namespace orvo {
namespace {

constexpr int kFileValues = 4;

// Room for any text that a checked format prints: at most three-digit widths
// and precisions keep each conversion of a double under 1,400 bytes.
constexpr size_t kFileTextBytes = 8192;

// $59 and $61: the format, after its escapes and with every backslash-n pair
// turned into a newline, printed with four values. The file name is word 11:
// the first word of the element a "'" word names, or the word itself,
// without escapes.
void writeFormattedText(Engine& engine, char* line, const char* format, bool append) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, format, {1, 10, 2, 3, 4, 5},
               {op::number(2, o.vall[0]), op::number(3, o.vall[1]), op::number(4, o.vall[2]),
                op::number(5, o.vall[3]), op::textWord(10, TextTest::Word),
                op::textWord(1, TextTest::Word, Escapes::Keep, o.var[11])});
  replaceAll(o.str, sizeof o.str, "\\n", "\n");
  char text[kFileTextBytes];
  size_t length = printScriptFormat(text, sizeof text, o.str, o.vall, kFileValues);
  if (length >= sizeof text) length = sizeof text - 1;
  const std::string bytes = platform::toTextMode(std::string_view(text, length));
  if (append) {
    platform::appendToFile(o.var[11], bytes);
  } else {
    platform::saveWholeFile(o.var[11], bytes);
  }
}

}  // namespace

void writeTextFile(Engine& engine, char* line) {
  writeFormattedText(engine, line, "$59(%s ,%s ,%s ,%s ,%s ,%s", false);
}

void appendTextFile(Engine& engine, char* line) {
  writeFormattedText(engine, line, "$61(%s ,%s ,%s ,%s ,%s ,%s", true);
}

// $60: the file's first line, its newline included, at most 63 bytes. A file
// that cannot be opened, or holds nothing, leaves the target as it was.
void readFirstLine(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  // Both words are parsed as text references, whatever they hold.
  takeOperands(engine, line, "%s = $60(%s", {op::textResultRow(0), op::textElement(1)});
  const char* name = wholeTextOf(engine, 1);
  if (char* target = textPlace(engine, o.dstRow, o.din[0])) {
    if (std::FILE* file = platform::openForReading(name)) {
      // One byte past the element, so that the cut can see a whole last
      // character.
      char first[kTextBytes + 1];
      if (platform::readTextModeLine(file, first, sizeof first)) storeTextElement(target, first);
      std::fclose(file);
    }
  }
  o.srcIsVar = 0;
}

}  // namespace orvo
