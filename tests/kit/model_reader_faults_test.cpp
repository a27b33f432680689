// What the game does when its model reader fails: every kind of fault the
// reader can show fails that one load with -1 and a line on stderr, leaves
// no process behind, and the next load gets a new reader.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <set>
#include <string>

#include "kit/sdl/gl/renderer.h"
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
  // Caught from before the reader starts, so that what it prints itself would be caught too.
  testing::internal::CaptureStderr();
  const int good = kit_.loadModel("good.obj");
  const pid_t first = kit_.models().reader().readerId();
  const int faulty = kit_.loadModel(c.model);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_GT(good, 0);
  ASSERT_GT(first, 0);
  EXPECT_EQ(faulty, -1);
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

// Replies that hold together but that the game refuses, or that give a
// reason no terminal shows as it came: each fails its load with exactly one
// readable line, and the same reader serves the next load.
struct RefusedCase {
  const char* model;  // its name tells the fault reader what to send
  const char* bytes;  // the model file; a "says" reader sends them back as its reason
  const char* said;   // the reason on the one line
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.model; }

class ModelRepliesRefused : public KitInFolder, public testing::WithParamInterface<RefusedCase> {
 protected:
  void SetUp() override {
    KitInFolder::SetUp();
    kit_.models().reader().useLimits(ModelReaderLimits{ORVO_FAULT_READER, 600, 0});
    dir_.write("good.obj", "v 0 0 0\n");
  }

  SdlKit kit_;
};

TEST_P(ModelRepliesRefused, FailOneLoadWithOneLineAndTheReaderServesOn) {
  const RefusedCase& c = GetParam();
  dir_.write(c.model, c.bytes);
  ASSERT_EQ(kit_.loadModel("good.obj"), 1);
  const pid_t reader = kit_.models().reader().readerId();
  testing::internal::CaptureStderr();
  const int refused = kit_.loadModel(c.model);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(refused, -1);
  EXPECT_EQ(said, std::string("orvorun: cannot read the model ") + c.model + ": " + c.said + "\n");
  EXPECT_EQ(kit_.loadModel("good.obj"), 2);
  EXPECT_EQ(kit_.models().reader().readerId(), reader);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ModelRepliesRefused,
    testing::Values(RefusedCase{"many_meshes.obj", "", "it holds more than 10000 meshes"},
                    RefusedCase{"many_materials.obj", "", "it holds more than 10000 materials"},
                    RefusedCase{"many_textures.obj", "", "it holds more than 10000 textures"},
                    RefusedCase{"says_nothing.obj", "", "the model reader gave no reason"},
                    RefusedCase{"says_only_breaks.obj", "\r\n\x1b", "the model reader gave no reason"},
                    RefusedCase{"says_lines.obj", "first\r\nsecond\x1b[31m red\n", "first second [31m red"}),
    [](const testing::TestParamInfo<RefusedCase>& info) {
      const std::string model = info.param.model;
      return model.substr(0, model.find('.'));
    });

// As many meshes, materials and textures as the game takes: the model loads
// whole, each mesh with its own material.
TEST_F(ModelRepliesRefused, AModelAtEveryLimitLoads) {
  dir_.write("limit_meshes.obj", "");
  testing::internal::CaptureStderr();
  const int handle = kit_.loadModel("limit_meshes.obj");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_GT(handle, 0);
  const ModelRecord* model = kit_.models().find(handle);
  ASSERT_EQ(model->meshes.size(), model_wire::kMeshLimit);
  ASSERT_EQ(model->materials.size(), model_wire::kMaterialLimit);
  EXPECT_EQ(model->meshes.back().material, static_cast<int>(model_wire::kMaterialLimit - 1));
  EXPECT_EQ(model->materials.back().sjisTexture, std::string("*").append(std::to_string(model_wire::kMaterialLimit - 1)));
  // Its first draw uploads every mesh, each to a slot of its own.
  kit_.setGraphMode(64, 48, 32, 60);
  ASSERT_EQ(kit_.start(), 0);
  ASSERT_TRUE(kit_.hasGl());
  EXPECT_EQ(kit_.drawModel(handle), 0);
  std::set<int> slots;
  for (const ModelMesh& mesh : model->meshes) {
    EXPECT_TRUE(kit_.renderer()->live(mesh.gpu));
    slots.insert(mesh.gpu.index);
  }
  EXPECT_EQ(slots.size(), model->meshes.size());
  kit_.shutdown();
}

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
