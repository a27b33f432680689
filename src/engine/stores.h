#pragma once
// Saving and loading whole stores: the four store-file routines, and the
// store lines of the header pass. A load replaces the whole record, its
// declaration counts included; a file that cannot be opened changes nothing
// and shows nothing. A save that cannot be written whole keeps the previous
// file and shows nothing.
#include "engine/engine.h"

namespace orvo {

void saveVariableStore(Engine& engine, const char* sjisName);
void loadVariableStore(Engine& engine, const char* sjisName);
int saveSaveStore(Engine& engine, const char* sjisName);  // 1 saved whole, 0 not
int loadSaveStore(Engine& engine, const char* sjisName);  // 1 opened, 0 not

// The store lines of the header pass: "$28(", "$29(", "$72(", "$73(" in this
// order, each with its word taken as written.
void runStoreLines(Engine& engine, int lineIndex);

}  // namespace orvo
