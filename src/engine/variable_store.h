#pragma once
// The variable stores: the main store holds every declared variable, the
// second store ("(SAVELOAD )" variables) only numbers. A store file is the raw
// image of one record, little-endian, with no header.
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

// Writes the record's image as a whole; false, with any previous file kept,
// when it cannot be written whole.
bool writeStoreFile(const VariableStore& store, const char* sjisName);

// Reads a file over the record's image: a short file replaces only the bytes
// it holds, a longer one is read up to the record's size. False (and the
// record untouched) when the file is missing or not a regular file.
bool readStoreFile(VariableStore& store, const char* sjisName);

}  // namespace orvo
