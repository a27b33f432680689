// Model built-ins: draw at a position and rotation, draw, position and
// rotation, with the shared model handle slot and degrees turned to radians.
#include <charconv>
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "engine/engine_pi.h"
#include "engine_frame_harness.h"

namespace orvo::test {
namespace {

// Degrees as the kit receives them: radians with the engine's pi, as a float.
std::string radiansAsFloat(double degrees) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf,
                           static_cast<double>(static_cast<float>(degrees * kPi / 180.0)));
  return std::string(buf, res.ptr);
}

class ModelBuiltins : public BuiltinsIoTest {
 protected:
  ModelBuiltins() {
    kit.addModel(3);
    kit.addModel(4);
    num(1) = 3.0;  // a loaded model
    num(2, 2) = 4.0;
  }
  std::vector<std::string> modelCalls() const {
    return kit.log({"setModelPosition", "setModelRotation", "drawModel"});
  }
};

TEST(ModelScript, LoadedModelDrawnTurnedAndDrawnAgainWithItsSettings) {
  ScriptRun run(
      "Window{\n}Window\n:2: = Loadmodel3D(ship.mv1 );\nOrvoStart{\n"
      "$19(:2: ,3d(0 ,0 ,0 ) ,3d(0 ,90 ,0 ) );\n$25(:2: );\n",
      2);
  run.kit.nextModel = 5;
  ASSERT_EQ(run.run(), 0);
  const std::string quarter = radiansAsFloat(90.0);
  const std::vector<std::string> frame{"setModelPosition(5,0,0,0)",
                                       "setModelRotation(5,0," + quarter + ",0)", "drawModel(5)",
                                       "drawModel(5)"};
  std::vector<std::string> both = frame;
  both.insert(both.end(), frame.begin(), frame.end());
  EXPECT_EQ(run.kit.log({"setModelPosition", "setModelRotation", "drawModel"}), both);
  EXPECT_EQ(run.line(4), "$19(:2: ,3d(0 ,0 ,0 ) ,3d(0 ,90 ,0 ) ");
  EXPECT_EQ(run.line(5), "$25(:2: ");
}

TEST_F(ModelBuiltins, PositionAndRotationGoToTheModelOfTheVariable) {
  num(5) = 2.5;
  runLine("$26(:2:[2] ,3d(1 ,-2 ,:5: ) );");
  runLine("$27(:1: ,3d(180 ,-45 ,0.5 ) );");
  EXPECT_EQ(modelCalls(),
            (std::vector<std::string>{"setModelPosition(4,1,-2,2.5)",
                                      "setModelRotation(3," + radiansAsFloat(180) + "," +
                                          radiansAsFloat(-45) + "," + radiansAsFloat(0.5) + ")"}));
}

TEST_F(ModelBuiltins, ANumberForTheModelIsReadOnlyByDraw) {
  // At the start of the run the handle slot is 0, which the kit refuses.
  runLine("$26(3 ,3d(1 ,1 ,1 ) );");
  runLine("$19(:2:[2] ,3d(0 ,0 ,0 ) ,3d(0 ,0 ,0 ) );");
  // A number in $19, $26 and $27 leaves the model of the last variable.
  runLine("$19(3 ,3d(7 ,0 ,0 ) ,3d(0 ,0 ,0 ) );");
  runLine("$27(3 ,3d(0 ,0 ,0 ) );");
  // $25 reads a number, and the others then act on it.
  runLine("$25(3 );");
  runLine("$26(99 ,3d(2 ,2 ,2 ) );");
  EXPECT_EQ(
      modelCalls(),
      (std::vector<std::string>{
          "setModelPosition(0,1,1,1)", "setModelPosition(4,0,0,0)", "setModelRotation(4,0,0,0)",
          "drawModel(4)", "setModelPosition(4,7,0,0)", "setModelRotation(4,0,0,0)", "drawModel(4)",
          "setModelRotation(4,0,0,0)", "drawModel(3)", "setModelPosition(3,2,2,2)"}));
}

TEST_F(ModelBuiltins, AFailedLoadDrawsNothingAndTheLinesGoOn) {
  num(6) = -1.0;
  setScript({"$19(:6: ,3d(1 ,2 ,3 ) ,3d(0 ,0 ,0 ) );", ":7: = 1", "$25(:6: );"});
  frameLines();
  EXPECT_EQ(num(7), 1.0);
  EXPECT_EQ(modelCalls(),
            (std::vector<std::string>{"setModelPosition(-1,1,2,3)", "setModelRotation(-1,0,0,0)",
                                      "drawModel(-1)", "drawModel(-1)"}));
}

TEST_F(ModelBuiltins, HandlesTruncateTowardZero) {
  num(8) = 3.9;
  num(9) = -0.5;
  runLine("$25(:8: );");
  runLine("$25(:9: );");
  runLine("$25(4.99 );");
  EXPECT_EQ(modelCalls(),
            (std::vector<std::string>{"drawModel(3)", "drawModel(0)", "drawModel(4)"}));
}

}  // namespace
}  // namespace orvo::test
