#pragma once
// The engine fixture with the header pass, for the resource loads and the
// sound and input built-ins.
#include <string>

#include "engine/header_pass.h"
#include "unit/engine_fixture.h"

namespace orvo::test {

class BuiltinsIoTest : public EngineTest {
 protected:
  // setScript and frameLines for one line.
  void runLine(const std::string& text) {
    setScript({text});
    frameLines();
  }

  int headerPass() { return runHeaderPass(engine); }
};

}  // namespace orvo::test
