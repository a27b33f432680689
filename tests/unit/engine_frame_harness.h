#pragma once
// A small script run against the recording kit: the script's lines go
// straight into the line table, then the header pass, the one-time 3D set-up
// and the frame loop run as the program runs them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/run_script.h"
#include "support/recording_kit.h"

namespace orvo::test {

class ScriptRun {
 public:
  // `frames`: how many frames the window stays open once the kit runs.
  explicit ScriptRun(std::string_view script, int frames = 1) {
    kit.closeAfterFrames = frames;
    engine->warningSink = nullptr;
    load(script);
  }

  // Lines separated by "\n", each into its own slot.
  void load(std::string_view script) {
    ScriptLines& s = *engine->script;
    s.count = 0;
    size_t start = 0;
    while (start <= script.size()) {
      size_t end = script.find('\n', start);
      if (end == std::string_view::npos) end = script.size();
      std::string_view line = script.substr(start, end - start);
      if (end == script.size() && line.empty()) break;
      std::memcpy(s.lines[s.count], line.data(), line.size());
      s.lines[s.count][line.size()] = '\0';
      ++s.count;
      start = end + 1;
    }
  }

  int run() { return exitCode = runScript(*engine); }

  double num(int variable, int element = 0) const {
    return engine->store->numbers[variable - 1][element];
  }
  std::string text(int variable, int element = 0) const {
    return engine->store->texts[variable - 1][element];
  }
  std::string line(int index) const { return engine->script->lines[index]; }

  RecordingKit kit;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(kit);
  int exitCode = 0;
};

// A script with a window block, so that the kit starts and frames run.
inline std::string windowed(std::string_view body) {
  return "Window{\n}Window\nOrvoStart{\n" + std::string(body);
}

}  // namespace orvo::test
