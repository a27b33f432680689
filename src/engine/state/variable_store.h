#pragma once
// The variable stores: the main store holds every declared variable, the
// second store ("(SAVELOAD )" variables) only numbers. A record's bytes are
// also its store file's layout: little-endian, no header, no padding.
#include <cstddef>
#include <cstdint>

namespace orvo {

constexpr int kNumberVariables = 300;
constexpr int kNumberElements = 1000;
constexpr int kTextVariables = 64;
constexpr int kTextElements = 64;
constexpr size_t kTextBytes = 64;             // one text element with its NUL
constexpr size_t kTextMax = kTextBytes - 1;   // bytes of text an element keeps

struct VariableStore {
  double numbers[kNumberVariables][kNumberElements];  // variable N is row N-1
  char texts[kTextVariables][kTextElements][kTextBytes];
  int32_t numberCount;  // declarations taken; the next one takes this row
  int32_t textCount;
};

static_assert(sizeof(VariableStore) == 2'662'152);
static_assert(offsetof(VariableStore, texts) == 2'400'000);
static_assert(offsetof(VariableStore, numberCount) == 2'662'144);
static_assert(offsetof(VariableStore, textCount) == 2'662'148);

}  // namespace orvo
