#include "engine/line_words.h"

#include <cstring>

#include "engine/scan.h"

namespace orvo {

int scanLineWords(const char* line, LineSummary& summary, const char* format,
                  std::initializer_list<OperandWord*> words) {
  LineWords& memory = summary.words;
  if (memory.format == format) {
    auto word = words.begin();
    for (int i = 0; i < memory.count; ++i, ++word) {
      std::memcpy(**word, line + memory.start[i], memory.length[i]);
      (**word)[memory.length[i]] = '\0';
    }
    return memory.count;
  }
  if (words.size() > LineWords::kWords) return -1;  // no statement scans more words
  ScanField fields[LineWords::kWords];
  ScanSpan spans[LineWords::kWords];
  size_t count = 0;
  for (OperandWord* word : words) fields[count++] = ScanField(*word);
  const int converted = scanTextWithSpans(line, format, fields, count, spans);
  {
    memory.format = format;
    memory.count = static_cast<std::uint8_t>(converted);
    for (int i = 0; i < converted; ++i) {
      memory.start[i] = static_cast<std::uint16_t>(spans[i].start);
      memory.length[i] = static_cast<std::uint8_t>(spans[i].length);
    }
  }
  return converted;
}

}  // namespace orvo
