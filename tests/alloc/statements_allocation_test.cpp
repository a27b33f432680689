// The frame walk's statements and dispatch allocate nothing (heap_calls.h).
#include "alloc/heap_calls.h"
#include "unit/engine_fixture.h"

namespace orvo::test {
namespace {

// Built-ins here call no kit operation: the recording kit allocates for
// every call it records. The drawing built-ins are counted on the null kit
// by the frame-walk program.
TEST_F(EngineTest, StatementsAndDispatchAllocateNothing) {
  setScript({":1: = :2: + 3;", ":3:[:1:] += 2 * :1:", "'1' = abc + '2'", "'2' = '1'", "'3' += x]y",
             ":4: = :5: (SAVE )", ":6: = 1.5e3", ":7: = $13(:1: ) * 2 + 1", "$30(1 ,2 ,3 )", "x -= 1",
             "no statement here"});
  runLines();  // first run: one-time set-up such as the built-in table
  frameLines();
  startCountingHeapCalls();
  for (int frame = 0; frame < 3; ++frame) frameLines();
  EXPECT_EQ(stopCountingHeapCalls(), 0);
}

}  // namespace
}  // namespace orvo::test
