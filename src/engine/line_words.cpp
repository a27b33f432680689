/*
 * Fills operand words from a scan of a line's text: the first scan with a form runs afresh and
 * notes each converted word's span and symbols, and a later call that matches the form copies each
 * word from its span instead. The literal step caches its parse in the word's notes the same way.
 */
#include "engine/line_words.h"

#include <cstring>

namespace orvo {

namespace {

// Operand word `position`; positions past the words are a caller's mistake
// that must not reach outside them.
char* wordAt(OperandState& ops, int position) { return ops.var[position % kOperandWords]; }

// A form matches only the same format pointer and field count and, for each converted field, the
// same operand position; positions of unconverted fields are never stored, so they are not
// compared.
template <int Words>
bool sameScan(const ScanForm<Words>& form, const char* format, const std::uint8_t* positions,
              int count) {
  if (form.format != format || form.fields != count) return false;
  for (int i = 0; i < form.converted; ++i) {
    if (form.positions[i] != positions[i]) return false;
  }
  return true;
}

}  // namespace

template <int Words>
int scanWords(const char* text, ScanForm<Words>* form, const char* format, OperandState& ops,
              const std::uint8_t* positions, int count, TakenWords& taken) {
  // Cleared first, so a scan that remembers nothing leaves taken with no notes.
  taken = TakenWords();
  if (form && sameScan(*form, format, positions, count)) {
    copyScannedWords(text, *form, ops, taken);
    return form->converted;
  }
  if (count > kOperandWords) count = kOperandWords;
  ScanField fields[kOperandWords];
  for (int i = 0; i < count; ++i) fields[i] = ScanField(wordAt(ops, positions[i]), kWordBytes);
  if (!form || count > Words) return scanTextInto(text, format, fields, static_cast<size_t>(count));
  ScanSpan spans[Words];
  const int converted = scanTextWithSpans(text, format, fields, static_cast<size_t>(count), spans);
  form->format = format;
  form->fields = static_cast<std::uint8_t>(count);
  form->converted = static_cast<std::uint8_t>(converted);
  form->parsedAs = 0;
  // With two fields on one position, the later field's index overwrites the earlier, so fieldOf
  // names the last field to fill that word.
  std::memset(form->fieldOf, -1, sizeof form->fieldOf);
  form->colonFields = form->apostropheFields = 0;
  for (int i = 0; i < converted; ++i) {
    WordForm& w = form->words[i];
    w = WordForm{};
    w.start = static_cast<std::uint16_t>(spans[i].start);
    w.length = static_cast<std::uint8_t>(spans[i].length);
    const char* word = wordAt(ops, positions[i]);
    w.holdsColon = std::strchr(word, ':') != nullptr;
    w.holdsApostrophe = std::strchr(word, '\'') != nullptr;
    if (w.holdsColon) form->colonFields |= static_cast<std::uint16_t>(1u << i);
    if (w.holdsApostrophe) form->apostropheFields |= static_cast<std::uint16_t>(1u << i);
    form->positions[i] = positions[i];
    if (positions[i] < kOperandPositions) form->fieldOf[positions[i]] = static_cast<std::int8_t>(i);
  }
  taken.take(*form);
  return converted;
}

template int scanWords(const char*, StatementScan*, const char*, OperandState&, const std::uint8_t*, int,
                       TakenWords&);
template int scanWords(const char*, ScanForm<12>*, const char*, OperandState&, const std::uint8_t*, int,
                       TakenWords&);

int scanStatementWords(const char* line, StatementScan* form, const char* format, OperandState& ops,
                       int count, TakenWords& taken) {
  static constexpr std::uint8_t kPositions[StatementScan::kWords] = {0, 1, 2};
  if (count > StatementScan::kWords) count = StatementScan::kWords;  // no statement scans more
  // A statement's fields always fill words 0, 1, 2: the format alone tells
  // a remembered scan.
  if (form && form->format == format && form->fields == count) {
    for (int i = 0; i < form->converted; ++i) {
      const WordForm& w = form->words[i];
      copyWord(ops.var[i], line + w.start, w.length);
    }
    taken.take(*form);
    return form->converted;
  }
  return scanWords(line, form, format, ops, kPositions, count, taken);
}

// With notes, the word is parsed at most once: the first call records kLiteral with its value or
// kNoLiteral, and later calls answer from that; without notes every call parses the word.
bool scanNotedLiteral(const char* word, double& slot, WordForm* noted) {
  if (!noted) return scanNumber(word, slot);
  if (noted->literal == WordForm::kLiteralUnmade) {
    noted->literal = scanNumber(word, noted->literalValue) ? WordForm::kLiteral : WordForm::kNoLiteral;
  }
  if (noted->literal == WordForm::kNoLiteral) return false;
  slot = noted->literalValue;
  return true;
}

}  // namespace orvo
