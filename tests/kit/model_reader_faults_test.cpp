// What the game does when its model reader fails: every kind of fault the
// reader can show fails that one load with -1 and a line on stderr, leaves
// no process behind (nor any the reader started), and the next load gets a
// new reader. A reader that ends while idle is replaced without a word.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "kit/sdl/gl/renderer.h"
#include "kit/sdl/sdl_kit.h"
#include "kit_in_folder.h"

namespace orvo::sdl {
namespace {

struct FaultCase {
  const char* model;   // its name tells the fault reader what to do
  const char* said;    // what the line on stderr says became of the reader
  int seconds = 600;   // the time limit; only the hangs reach it, however busy the machine
  bool forks = false;  // the reader starts a child that holds the socket
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.model; }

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

// The child the fault reader started, from the id it wrote down.
pid_t readersChild() {
  int pid = -1;
  std::ifstream("child.pid") >> pid;
  return pid;
}

// Whether a process that is not ours to reap has ended (or is a zombie,
// which holds nothing), waiting a little for a kill to land.
bool endsSoon(pid_t pid) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= text.size()) return true;
    const char state = text[nameEnd + 2];
    if (state == 'Z' || state == 'X') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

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
  if (c.forks) {
    const pid_t child = readersChild();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(endsSoon(child));
  }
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
                    FaultCase{"huge.obj", "it is larger than 256 MiB once read"},
                    FaultCase{"wrong_load.obj", "the model reader's reply does not hold together"},
                    FaultCase{"twice.obj", "the model reader's reply does not hold together"},
                    FaultCase{"trailing.obj", "the model reader's reply does not hold together"},
                    // Its child keeps the socket open: the reader's own end is what the game sees.
                    FaultCase{"fork_exit.obj", "the model reader stopped (exit code 3)", 60, true},
                    FaultCase{"fork_hang.obj", "the model reader ran past its time limit (2 s)", 2, true}),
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

TEST_F(ModelReaderLife, EndsWithEverythingItStartedAtTheKitsShutdown) {
  SdlKit kit;
  kit.models().reader().useLimits(ModelReaderLimits{ORVO_FAULT_READER});
  dir_.write("fork_serve.obj", "v 0 0 0\n");
  ASSERT_GT(kit.loadModel("fork_serve.obj"), 0);
  const pid_t child = readersChild();
  ASSERT_GT(child, 0);
  kit.shutdown();
  EXPECT_TRUE(endsSoon(child));
}

// A reader ended while idle (as the system ends one when memory runs
// short) is replaced for the next load, which then does what it would have
// done with the old one.
struct IdleEndCase {
  const char* model;
  int handle;
  const char* said;  // the line on stderr, or "" for none
};

void PrintTo(const IdleEndCase& c, std::ostream* os) { *os << c.model; }

class ModelReaderEndedWhileIdle : public KitInFolder, public testing::WithParamInterface<IdleEndCase> {};

TEST_P(ModelReaderEndedWhileIdle, IsReplacedForTheNextLoad) {
  const IdleEndCase& c = GetParam();
  SdlKit kit;
  kit.models().reader().useLimits(ModelReaderLimits{ORVO_FAULT_READER});
  dir_.write("good.obj", "v 0 0 0\n");
  dir_.write(c.model, "v 0 0 0\n");
  testing::internal::CaptureStderr();
  const int first = kit.loadModel("good.obj");
  const pid_t reader = kit.models().reader().readerId();
  if (reader > 0) ::kill(reader, SIGKILL);
  const int next = kit.loadModel(c.model);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(first, 1);
  ASSERT_GT(reader, 0);
  EXPECT_EQ(next, c.handle);
  EXPECT_EQ(said, *c.said ? std::string("orvorun: cannot read the model ") + c.model + ": " + c.said + "\n" : "");
  EXPECT_TRUE(gone(reader));
}

INSTANTIATE_TEST_SUITE_P(Loads, ModelReaderEndedWhileIdle,
                         testing::Values(IdleEndCase{"next.obj", 2, ""},
                                         IdleEndCase{"crash.obj", -1, "the model reader stopped (signal 11)"}),
                         [](const testing::TestParamInfo<IdleEndCase>& info) {
                           const std::string model = info.param.model;
                           return model.substr(0, model.find('.'));
                         });

}  // namespace
}  // namespace orvo::sdl
