// The frame walk allocates nothing on the heap, C++ and C library
// allocations alike (heap_calls.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/header_pass.h"
#include "alloc/heap_calls.h"
#include "support/null_kit.h"
#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

// Every kind of line a frame walks: statements of each family (with the
// deletions of ";"), text statements, conditions and key tests at several
// depths, built-in lines, comments, a reference outside the stores, the
// empty slot.
constexpr const char* kScript =
    "Window{\nTitle(Walk );\nSize(640 ,480 );\n}Window\n"
    "double :1: = 0\ndouble :2: = 3\ndouble :3: = 0\nstring '1' = ab\nstring '2' = cd\n"
    "OrvoStart{\n"
    ":3: += 1\n"
    ":2: = :3: * 2;\n"
    ":4:[:2:] = :2: / 4\n"
    ":5: -= :2: - 1\n"
    ":6: *= 1.0001\n"
    "'3' = '1' + '2'\n"
    "'4' = '3'\n"
    "'5' += x\n"
    "if(:3: > 2 ){\n"
    "  if(Checkhitkey(9 )){\n:7: += 1\n  }else{\n:8: += 1\n  }#\n"
    "  if(Checkmomenthitkey(101 )){\n:9: = 1\n  }#\n"
    "}else{\n"
    ":10: = :3: + :2:\n"
    "}#\n"
    ":11: = $13(:3: ,2 ,1 );\n"
    "$1(10 ,10 ,5 ,getcolor(1 ,0 ,0 ) ,1 ,1 );\n"
    "$2(0 ,0 ,9 ,9 ,getcolor(1 ,1 ,1 ) ,3 );\n$3(0 ,0 ,9 ,9 ,getcolor(1 ,1 ,1 ) ,1 );\n"
    "$34(0 ,0 ,9 ,0 ,0 ,9 ,getcolor(1 ,1 ,1 ) ,1 );\n$35(5 ,5 ,4 ,3 ,getcolor(1 ,1 ,1 ) ,0 ,2 );\n"
    "$39(7 ,50 ,50 ,20 ,:3: ,getcolor(0 ,1 ,0 ) ,0 ,4 );\n$39(50 ,50 ,50 ,20 ,0 ,getcolor(0 ,1 ,0 ) ,1 ,1 );\n"
    "$8(1 ,0.5 );\n$36(getcolor(1 ,1 ,1 );\n"
    "$6(320 ,240 ,1 ,:3: ,:2: ,1 );\n$7(0 ,0 ,9 ,0 ,9 ,9 ,0 ,9 ,:2: ,1 );\n"
    "$55(3d(0 ,1 ,0 ) ,0.5 ,1 ,2 ,0 ,:2: ,1 );\n$65(1 ,2 ,0.5 ,0.5 ,1 ,1 ,0 ,:2: ,1 );\n"
    "$4(10 ,10 ,getcolor(1 ,1 ,1 ) ,Score--%.0f ,:3: ,0 ,0 ,0 ,0 );\n"
    "$4(10 ,10 ,getcolor(1 ,1 ,1 ) ,'1' ,:3: ,0 ,0 ,0 ,0 );\n"
    "$5(10 ,40 ,getcolor(1 ,0 ,0 ) ,:2: ,HP--%.0f ,:3: ,0 ,0 ,0 );\n"
    "$58(320 ,200 ,getcolor(1 ,1 ,0 ) ,:2: ,%d%s%n ,0 ,0 ,0 ,0 );\n"
    ":12: = $37(:2: ,GAME--OVER ,0 ,0 ,0 ,0 );\n$12();\n"
    "$20(3d(0 ,100 ,:3: ) ,3d(0 ,0 ,0 ) );\n$68(60 );\n"
    "$50(3d(0 ,0 ,0 ) ,3d(10 ,0 ,0 ) ,getcolor(1 ,0 ,0 ) );\n"
    "$51(3d(1 ,2 ,3 ) ,5.5 ,8 ,getcolor(0 ,1 ,0 ) ,1 );\n"
    "$52(3d(1 ,2 ,3 ) ,3d(4 ,5 ,6 ) ,2 ,16 ,getcolor(1 ,0 ,0 ) ,1 );\n"
    "$53(3d(-1 ,-2 ,-3 ) ,3d(1 ,2 ,3 ) ,getcolor(0 ,0 ,1 ) ,1 );\n"
    "$54(3d(0 ,10 ,0 ) ,3d(0 ,0 ,0 ) ,3 ,8 ,getcolor(1 ,1 ,1 ) ,1 );\n"
    "$19(:2: ,3d(0 ,0 ,0 ) ,3d(0 ,90 ,0 ) );\n$25(:2: );\n"
    "$26(:2: ,3d(1 ,-2 ,:3: ) );\n$27(:2: ,3d(180 ,-45 ,0.5 ) );\n"
    "$56(3d(1 ,2 ,3 ) ,100 );\n$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,0 ,0 );\n"
    "// a comment :3: = 0\n"
    ":400: = 1\n"
    "x = :3:\n";

TEST(AllocFrameWalk, FramesAllocateNothing) {
  NullKit kit(8);
  auto engine = std::make_unique<Engine>(kit);
  ScriptRun loader("");  // only to split the script into the table
  loader.load(kScript);
  std::memcpy(engine->script.get(), loader.engine->script.get(), sizeof(ScriptLines));
  // Unbuffered like stderr, the sink of the real program.
  std::FILE* sink = std::fopen("/dev/null", "w");
  ASSERT_NE(sink, nullptr);
  std::setvbuf(sink, nullptr, _IONBF, 0);
  engine->warningSink = sink;
  ASSERT_EQ(runHeaderPass(*engine), 0);
  runOneTime3DSetup(*engine);

  startCountingHeapCalls();
  runFrameLoop(*engine);
  const long heapCalls = stopCountingHeapCalls();

  EXPECT_EQ(kit.frames(), 8);
  EXPECT_EQ(engine->store->numbers[2][0], 8.0);  // the walk did run
  EXPECT_EQ(heapCalls, 0);
  std::fclose(sink);
}

}  // namespace
}  // namespace orvo::test
