#pragma once
// The interpreter's state: one object that every statement, condition and
// built-in receives. Its large tables live on the heap, allocated once; the
// rest is plain values inside it. Nothing here is reset between lines or
// frames unless the step that owns a value says so.
#include <cstdio>

#include "engine/state/condition_stack.h"
#include "engine/state/edge_flags.h"
#include "engine/state/frame_loop_values.h"
#include "engine/state/io_values.h"
#include "engine/state/operand_state.h"
#include "engine/state/orbit_state.h"
#include "engine/state/script_lines.h"
#include "engine/state/variable_store.h"
#include "engine/state/window_block.h"
#include "engine/state/zeroed.h"
#include "kit/kit.h"

namespace orvo {

// The frame walk's own record of each line (line_summary.h); the engine
// only holds it.
struct LineSummary;
struct LineSummaries;

struct Engine {
  explicit Engine(Kit& kit);

  Kit& kit;
  Zeroed<ScriptLines> script;
  // What each line holds, for the frame walk (made by its set-up).
  Zeroed<LineSummaries> summaries;
  // The walked summary of the line whose built-in runs now; null outside a
  // walked dispatch. The built-in's operand scan is remembered there.
  LineSummary* dispatchedSummary = nullptr;

  // --- Variables and operands ----------------------------------------------
  Zeroed<VariableStore> store;      // the main store
  Zeroed<VariableStore> saveStore;  // "(SAVELOAD )" variables
  OperandState ops;                          // shared by every step of every line

  // Name word of the last declaration scan that reached it; the symbol test
  // looks here, so a failed scan tests the previous declaration's name.
  char vs_check[128] = {};

  // Index of the line whose steps run now. The header pass and the frame walk
  // set it before a line's steps; the entry points below set it as well.
  // Warnings about references outside the stores name this line.
  int activeLine = 0;

  // References outside the stores are reported once per script line, here.
  std::FILE* warningSink = stderr;
  bool warnedLine[kLineSlots + 1] = {};

  // --- Frame loop, conditions, header pass and window block ----------------
  FrameLoopValues frame;
  ConditionStack conditions;
  EdgeFlags edges;     // momentary key and button tests; never reset
  WindowBlock window;  // header pass values, read by built-ins too
  IoValues io;         // resource loads, sound and mouse built-ins

  // --- Orbit cameras -------------------------------------------------------
  // Drag and zoom state of "$56(" and "$57("; zero at start, never reset as
  // a whole.
  OrbitState orbit;
};

}  // namespace orvo
