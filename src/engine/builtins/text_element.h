#pragma once
// Writing a built-in's text result into a text element of the store.
#include <cstring>

#include "engine/text_edit.h"
#include "engine/variable_store.h"

namespace orvo {

// Stores `text` into `element` (null: a place outside the store, dropped),
// cut to the element's 63 bytes without splitting a Shift-JIS character.
// `text` is cut in place; it must be NUL-terminated within its buffer.
inline void storeTextElement(char* element, char* text) {
  if (!element) return;
  cutShiftJis(text, kTextMax);
  std::memcpy(element, text, std::strlen(text) + 1);
}

}  // namespace orvo
