#pragma once
// The 77 built-ins, by the number written in "$N(".
#include <span>

#include "engine/engine.h"

namespace orvo {

constexpr int kBuiltinCount = 77;

// A built-in takes the stored line of the current line (`engine.activeLine`)
// and may edit it in place (the ");" and ";" deletions stay for the run).
using BuiltinFn = void (*)(Engine& engine, char* line);

struct Builtin {
  int number;        // N of "$N("
  const char* name;  // what it does, in a word or two
  BuiltinFn run;
};

// Every built-in, in number order: entry N - 1 is "$N(".
std::span<const Builtin> builtinList();

// The built-in "$number(" runs; null for any number outside 1 to 77.
BuiltinFn builtinFor(int number);

}  // namespace orvo
