// What the game does when its model reader fails: every kind of fault the
// reader can show fails that one load with -1 and a line on stderr, leaves
// no process behind, and the next load gets a new reader.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "kit_in_folder.h"

namespace orvo::sdl {
namespace {

struct FaultCase {
  const char* model;  // its name tells the fault reader what to do
  const char* said;   // what the line on stderr says became of the reader
  int seconds = 600;  // the time limit; only the hang reaches it, however busy the machine
};

class ModelReaderFaults : public KitInFolder, public testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    KitInFolder::SetUp();
    // A small memory so that the limit is reached soon.
    kit_.models().reader().useLimits(ModelReaderLimits{ORVO_FAULT_READER, GetParam().seconds, 128ull << 20});
    dir_.write("good.obj", "v 0 0 0\n");
  }

  SdlKit kit_;
};

bool gone(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD && ::kill(pid, 0) != 0; }

TEST_P(ModelReaderFaults, FailOneLoadAndTheNextReaderServes) {
  const FaultCase& c = GetParam();
  ASSERT_GT(kit_.loadModel("good.obj"), 0);
  const pid_t first = kit_.models().reader().readerId();
  ASSERT_GT(first, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_.loadModel(c.model), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, std::string("orvorun: cannot read the model ") + c.model + ": " + c.said + "\n");
  EXPECT_EQ(kit_.models().reader().readerId(), -1);
  EXPECT_TRUE(gone(first));
  EXPECT_EQ(kit_.loadModel("good.obj"), 2);
  EXPECT_NE(kit_.models().reader().readerId(), first);
  EXPECT_EQ(kit_.models().count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModelReaderFaults,
    testing::Values(FaultCase{"crash.obj", "the model reader stopped (signal 11)"},
                    FaultCase{"abort.obj", "the model reader stopped (signal 6)"},
                    FaultCase{"hang.obj", "the model reader ran past its time limit (2 s)", 2},
                    FaultCase{"bomb.obj", "the model reader ran past its memory limit (128 MiB)"},
                    FaultCase{"lies.obj", "the model reader's reply does not hold together"},
                    FaultCase{"far_index.obj", "the model reader's reply does not hold together"},
                    FaultCase{"huge.obj", "it is larger than 256 MiB once read"}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      const std::string model = info.param.model;
      return model.substr(0, model.find('.'));
    });

class ModelReaderLife : public KitInFolder {};

TEST_F(ModelReaderLife, EndsWithTheKitsShutdown) {
  SdlKit kit;
  dir_.write("square.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_GT(kit.loadModel("square.obj"), 0);
  const pid_t reader = kit.models().reader().readerId();
  ASSERT_GT(reader, 0);
  kit.shutdown();
  EXPECT_TRUE(gone(reader));
  // The next load starts another.
  EXPECT_GT(kit.loadModel("square.obj"), 0);
  EXPECT_GT(kit.models().reader().readerId(), 0);
}

}  // namespace
}  // namespace orvo::sdl
