#pragma once
// The table of the 77 built-ins, indexed by the number written in "$N(".
// Each theme file registers its own built-ins; a number nobody registered
// runs nothing.
#include "engine/engine.h"

namespace orvo {

constexpr int kBuiltinCount = 77;

// A built-in takes the stored line of the current line (`engine.activeLine`)
// and may edit it in place (the ");" and ";" deletions stay for the run).
using BuiltinFn = void (*)(Engine& engine, char* line);

class BuiltinTable {
 public:
  void set(int number, BuiltinFn fn) {
    if (number >= 1 && number <= kBuiltinCount) fns_[number] = fn;
  }
  // Null for an unassigned number and for any number outside 1 to 77.
  BuiltinFn get(int number) const {
    return number >= 1 && number <= kBuiltinCount ? fns_[number] : nullptr;
  }

 private:
  BuiltinFn fns_[kBuiltinCount + 1] = {};
};

// The table, filled by the registrations below on first use.
const BuiltinTable& builtinTable();

// One registration per theme file of this folder.
void registerStoreBuiltins(BuiltinTable& table);     // $28 $29 $72 $73 $75 $76   stores.cpp
void registerTextBuiltins(BuiltinTable& table);      // $41-$48                   text.cpp
void registerFileBuiltins(BuiltinTable& table);      // $59-$61                   files.cpp
void registerDraw2dBuiltins(BuiltinTable& table);    // $1-$3 $8 $34-$36 $39      draw2d.cpp
void registerImageBuiltins(BuiltinTable& table);     // $6 $7 $38 $49 $55 $65     image.cpp
void registerTextDrawBuiltins(BuiltinTable& table);  // $4 $5 $12 $37 $58         text_draw.cpp
void registerDraw3dBuiltins(BuiltinTable& table);    // $20 $50-$54 $68           draw3d.cpp
void registerModelBuiltins(BuiltinTable& table);     // $19 $25-$27               models.cpp
void registerOrbitBuiltins(BuiltinTable& table);     // $56 $57                   orbit.cpp
void registerSoundBuiltins(BuiltinTable& table);     // $18 $21-$24               sound.cpp
void registerInputBuiltins(BuiltinTable& table);     // $9-$11 $15 $66 $67 $74 $77 input.cpp
void registerMathBuiltins(BuiltinTable& table);      // $13 $14 $16 $17 $30-$33 $40 $62-$64 $69-$71  math.cpp

}  // namespace orvo
