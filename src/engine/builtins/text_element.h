#pragma once
// Writing a built-in's text result into a text element of the store, and
// reading a whole-text operand.
#include <cstring>

#include "engine/engine.h"
#include "engine/references.h"
#include "engine/text_edit.h"
#include "engine/state/variable_store.h"

namespace orvo {

// Stores `text` into `element` (null: a place outside the store, dropped),
// cut to the element's 63 bytes without splitting a Shift-JIS character.
// `text` is cut in place; it must be NUL-terminated within its buffer.
inline void storeTextElement(char* element, char* text) {
  if (!element) return;
  cutShiftJis(text, kTextMax);
  std::memcpy(element, text, std::strlen(text) + 1);
}

// The whole-text operand of word k, after its text reference parse
// (op::textElement), which these built-ins run whatever the word holds: a
// "'" word gives the whole element it names, any other word itself, as the
// parse left it.
inline const char* wholeTextOf(Engine& engine, int k) {
  const OperandState& o = engine.ops;
  if (holdsTextSymbol(o.var[k])) return readText(engine, rowOf(o.vn[k]), o.din[k]);
  return o.var[k];
}

}  // namespace orvo
