#pragma once
// An engine on the recording kit with a script set from test lines, and the
// line steps of the header pass and the frame walk that tests drive by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/declarations.h"
#include "engine/dispatch.h"
#include "engine/engine.h"
#include "engine/statements.h"
#include "engine/stores.h"
#include "platform/codepage.h"
#include "support/recording_kit.h"

namespace orvo::test {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    warnings_ = open_memstream(&warningText_, &warningSize_);
    engine.warningSink = warnings_;
  }
  ~EngineTest() override {
    std::fclose(warnings_);
    std::free(warningText_);
  }

  // Replaces the script by these lines (UTF-8 test text stored as Shift-JIS).
  void setScript(const std::vector<std::string>& lines) {
    std::memset(engine.script.get(), 0, sizeof(ScriptLines));
    int i = 0;
    for (const std::string& line : lines) {
      std::string sjis = platform::utf8ToSjis(line);
      std::snprintf(engine.script->lines[i++], kSlotBytes, "%s", sjis.c_str());
    }
    engine.script->count = i;
  }

  const char* line(int i) const { return engine.script->lines[i]; }

  // Statements of every line, in order, as a walk of live lines runs them.
  void runLines() {
    for (int i = 0; i < engine.script->count; ++i) runStatements(engine, i);
  }

  // The line steps of this side of a live frame line: statements, then the
  // built-in unless a concatenation ended the line.
  void frameLines() {
    for (int i = 0; i < engine.script->count; ++i) {
      if (!runStatements(engine, i)) dispatchBuiltin(engine, i);
    }
  }

  // Declarations, store lines and statements of header lines, in the order
  // of the header pass; false when a declaration ended the run.
  bool headerLines() {
    for (int i = 0; i < engine.script->count; ++i) {
      if (!runDeclarations(engine, i)) return false;
      runStoreLines(engine, i);
      runStatements(engine, i);
    }
    return true;
  }

  double& num(int variable, int element = 0) { return engine.store->numbers[variable - 1][element]; }
  double& saved(int variable, int element = 0) {
    return engine.saveStore->numbers[variable - 1][element];
  }
  char* text(int variable, int element = 0) { return engine.store->texts[variable - 1][element]; }
  void setText(int variable, const char* value, int element = 0) {
    std::snprintf(text(variable, element), kTextBytes, "%s", value);
  }

  std::string warnings() {
    std::fflush(warnings_);
    return std::string(warningText_, warningSize_);
  }

  // The message boxes shown so far, as UTF-8 "caption|text".
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const Call& call : kit.calls("showMessageBox")) {
      out.push_back(platform::sjisToUtf8(call.texts[1]) + "|" + platform::sjisToUtf8(call.texts[0]));
    }
    return out;
  }

  RecordingKit kit;
  Engine engine{kit};

 private:
  std::FILE* warnings_ = nullptr;
  char* warningText_ = nullptr;
  size_t warningSize_ = 0;
};

}  // namespace orvo::test
