#pragma once
// The formatted scan of script text: the subset of scanf that the engine's
// fixed formats use, bounded by the destination of every field and always
// in the C locale.
//
//   "%s"   a blank-free word; a word longer than its buffer keeps its head
//          (cut to the buffer, the rest of the word is passed over)
//   "%d"   a decimal integer with an optional sign (clamped to int)
//   "%lf"  a decimal number: sign, digits, point, digits, exponent
//   "%%"   a literal percent sign
//   blank  any run of white space, none included
//   other  that byte exactly
//
// "%s", "%d" and "%lf" skip white space before the field. The scan stops at
// the first directive that does not match; every field converted before it
// keeps its new value and every field after it keeps its old one.
#include <cstddef>
#include <initializer_list>

namespace orvo {

class ScanField {
 public:
  enum class Kind : unsigned char { Word, Int, Double };

  // Unset: for arrays of fields that a scan's caller fills before the scan
  // (no array is cleared on every statement of every frame).
  ScanField() = default;

  template <size_t N>
  ScanField(char (&word)[N]) : kind_(Kind::Word), dest_(word), capacity_(N) {}
  ScanField(char* word, size_t capacity) : kind_(Kind::Word), dest_(word), capacity_(capacity) {}
  ScanField(int& value) : kind_(Kind::Int), dest_(&value), capacity_(0) {}
  ScanField(double& value) : kind_(Kind::Double), dest_(&value), capacity_(0) {}

  Kind kind() const { return kind_; }
  void* dest() const { return dest_; }
  size_t capacity() const { return capacity_; }

 private:
  Kind kind_;
  void* dest_;
  size_t capacity_;
};

// Scans `text` with `format` into `fields` (one per conversion, in order);
// returns the number of fields converted. A conversion without a field, or a
// field of the wrong kind, stops the scan.
int scanText(const char* text, const char* format, std::initializer_list<ScanField> fields);
int scanTextInto(const char* text, const char* format, const ScanField* fields, size_t count);

// Where a converted word lies in the scanned text, and the bytes it kept.
struct ScanSpan {
  size_t start;
  size_t length;
};

// scanTextInto that also tells, for each word field converted, where its
// word lies in `text` (spans[i] for field i; others are left alone).
int scanTextWithSpans(const char* text, const char* format, const ScanField* fields, size_t count,
                      ScanSpan* spans);

// The "%lf" of one word: true and `slot` set when the text (after white
// space) begins with a decimal number; otherwise `slot` keeps its value.
bool scanNumber(const char* text, double& slot);

// The "%d" of one word, with the same rule.
bool scanInt(const char* text, int& slot);

// The "%s" of one text: copies its first blank-free word into `word` (cut to
// the capacity); false, and `word` unchanged, when the text holds no word.
bool scanFirstWord(const char* text, char* word, size_t capacity);

}  // namespace orvo
