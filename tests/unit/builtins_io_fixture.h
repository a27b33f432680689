#pragma once
// An engine on the recording kit for the resource loads and the sound and
// input built-ins: a script set from test lines, the header pass, and the
// frame-walk steps of live lines (statements, then the built-in).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dispatch.h"
#include "engine/engine.h"
#include "engine/header_pass.h"
#include "engine/statements.h"
#include "support/recording_kit.h"

namespace orvo::test {

class BuiltinsIoTest : public ::testing::Test {
 protected:
  BuiltinsIoTest() {
    warnings_ = open_memstream(&warningText_, &warningSize_);
    engine.warningSink = warnings_;
  }
  ~BuiltinsIoTest() override {
    std::fclose(warnings_);
    std::free(warningText_);
  }

  // Replaces the script by these lines (ASCII).
  void setScript(const std::vector<std::string>& lines) {
    std::memset(engine.script.get(), 0, sizeof(ScriptLines));
    int i = 0;
    for (const std::string& text : lines) {
      std::snprintf(engine.script->lines[i++], kSlotBytes, "%s", text.c_str());
    }
    engine.script->count = i;
  }

  const char* line(int i) const { return engine.script->lines[i]; }

  // Every line as a live line of a frame walk: statements, then the built-in
  // unless a text concatenation ended the line.
  void frameLines() {
    for (int i = 0; i < engine.script->count; ++i) {
      if (!runStatements(engine, i)) dispatchBuiltin(engine, i);
    }
  }

  // setScript and frameLines for one line.
  void runLine(const std::string& text) {
    setScript({text});
    frameLines();
  }

  int headerPass() { return runHeaderPass(engine); }

  double& num(int variable, int element = 0) { return engine.store->numbers[variable - 1][element]; }

  std::string warnings() {
    std::fflush(warnings_);
    return std::string(warningText_, warningSize_);
  }

  RecordingKit kit;
  Engine engine{kit};

 private:
  std::FILE* warnings_ = nullptr;
  char* warningText_ = nullptr;
  size_t warningSize_ = 0;
};

}  // namespace orvo::test
