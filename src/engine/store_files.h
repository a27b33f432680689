#pragma once
// Store files: the raw image of one variable store record, written and read
// as a whole.
#include "engine/state/variable_store.h"

namespace orvo {

// Writes the record's image as a whole; false, with any previous file kept,
// when it cannot be written whole.
bool writeStoreFile(const VariableStore& store, const char* sjisName);

// Reads a file over the record's image: a short file replaces only the bytes
// it holds, a longer one is read up to the record's size. False (and the
// record untouched) when the file is missing or not a regular file.
bool readStoreFile(VariableStore& store, const char* sjisName);

}  // namespace orvo
