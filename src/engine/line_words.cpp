#include "engine/line_words.h"

#include <cstring>

namespace orvo {

// The last converted field that fills word k (it holds the word's text), or -1.
int TakenWords::field(int k) const {
  if (consecutive_) {
    const int i = k - first_;
    return i >= 0 && i < count_ ? i : -1;
  }
  for (int i = count_ - 1; i >= 0; --i) {
    if (positions_[i] == k) return i;
  }
  return -1;
}

WordForm* TakenWords::find(int k, std::uint32_t mask) {
  const int i = field(k);
  return i >= 0 && ((mask >> i) & 1u) ? &words_[i] : nullptr;
}

void TakenWords::edited(int k) {
  if (consecutive_) {
    const int i = field(k);
    if (i >= 0) unedited_ &= ~(1u << i);
    return;
  }
  for (int i = 0; i < count_; ++i) {
    if (positions_[i] == k) unedited_ &= ~(1u << i);
  }
}

namespace {

template <int Words>
bool sameScan(const ScanForm<Words>& form, const char* format, const std::uint8_t* positions,
              int count) {
  if (form.format != format || form.fields != count) return false;
  for (int i = 0; i < form.converted; ++i) {
    if (form.positions[i] != positions[i]) return false;
  }
  return true;
}

bool rememberable(const ScanField* fields, int count, int words) {
  if (count > words) return false;
  for (int i = 0; i < count; ++i) {
    if (fields[i].kind() != ScanField::Kind::Word || fields[i].capacity() != kWordBytes) return false;
  }
  return true;
}

}  // namespace

template <int Words>
int scanWords(const char* text, ScanForm<Words>* form, const char* format, const ScanField* fields,
              const std::uint8_t* positions, int count, TakenWords& taken) {
  taken = TakenWords();
  if (!form || !rememberable(fields, count, Words)) {
    return scanTextInto(text, format, fields, static_cast<size_t>(count));
  }
  if (sameScan(*form, format, positions, count)) {
    for (int i = 0; i < form->converted; ++i) {
      char* word = static_cast<char*>(fields[i].dest());
      const WordForm& w = form->words[i];
      std::memcpy(word, text + w.start, w.length);
      word[w.length] = '\0';
    }
    taken.take(*form);
    return form->converted;
  }
  ScanSpan spans[Words];
  const int converted = scanTextWithSpans(text, format, fields, static_cast<size_t>(count), spans);
  form->format = format;
  form->fields = static_cast<std::uint8_t>(count);
  form->converted = static_cast<std::uint8_t>(converted);
  form->firstPosition = converted > 0 ? positions[0] : 0;
  form->consecutive = true;
  for (int i = 0; i < converted; ++i) {
    WordForm& w = form->words[i];
    w = WordForm{};
    w.start = static_cast<std::uint16_t>(spans[i].start);
    w.length = static_cast<std::uint8_t>(spans[i].length);
    form->positions[i] = positions[i];
    if (positions[i] != positions[0] + i) form->consecutive = false;
  }
  taken.take(*form);
  return converted;
}

template int scanWords(const char*, StatementScan*, const char*, const ScanField*, const std::uint8_t*,
                       int, TakenWords&);
template int scanWords(const char*, LineScan*, const char*, const ScanField*, const std::uint8_t*, int,
                       TakenWords&);

int scanStatementWords(const char* line, StatementScan* form, const char* format, OperandState& ops,
                       int count, TakenWords& taken) {
  static constexpr std::uint8_t kPositions[StatementScan::kWords] = {0, 1, 2};
  ScanField fields[StatementScan::kWords];
  if (count > StatementScan::kWords) count = StatementScan::kWords;  // no statement scans more
  for (int i = 0; i < count; ++i) fields[i] = ScanField(ops.var[i]);
  return scanWords(line, form, format, fields, kPositions, count, taken);
}

bool scanLiteral(const char* word, double& slot, TakenWords& taken, int k) {
  WordForm* w = taken.scanned(k);
  if (!w) return scanNumber(word, slot);
  if (w->literal == WordForm::kLiteralUnmade) {
    w->literal = scanNumber(word, w->literalValue) ? WordForm::kLiteral : WordForm::kNoLiteral;
  }
  if (w->literal == WordForm::kNoLiteral) return false;
  slot = w->literalValue;
  return true;
}

}  // namespace orvo
