// Which program reads a game's models: the reader program that lies beside
// orvorun under its fixed name, or orvorun itself where the game's folder
// holds no runnable one. The model's handle comes back in a store file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

struct ReaderCase {
  const char* name;
  const char* beside;  // the program copied beside orvorun as its reader; null for none
  fs::perms readerPermissions;
  double handle;
  const char* said;  // a line on stderr, or "" for none
};

void PrintTo(const ReaderCase& c, std::ostream* os) { printFields(os, c.name); }

class ModelReaderProgram : public testing::TestWithParam<ReaderCase> {};

TEST_P(ModelReaderProgram, IsTheOneBesideOrvorunOrOrvorunItself) {
  const ReaderCase& c = GetParam();
  GameDir dir;
  fs::copy_file(ORVORUN_PATH, dir.file("orvorun"));
  if (c.beside) {
    fs::copy_file(c.beside, dir.file("orvorun-model-reader"));
    fs::permissions(dir.file("orvorun-model-reader"), c.readerPermissions);
  }
  dir.write("crash.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  // The fault reader crashes on a model of this name; orvorun reads it.
  dir.write("game.txt", "Window{\r\n}Window\r\n:2: = Loadmodel3D(crash.obj );\r\nOrvoStart{\r\n$28(store.dat );\r\n"
                        "OrvoCLOSE\r\n");
  const RunResult r = dir.run(dir.file("orvorun"));
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(dir.exists("store.dat")) << r.stderrText;
  EXPECT_EQ(storedNumber(dir.read("store.dat"), 2, 0), c.handle);
  if (*c.said) {
    EXPECT_NE(r.stderrText.find(c.said), std::string::npos) << r.stderrText;
  } else {
    EXPECT_EQ(r.stderrText.find("cannot read the model"), std::string::npos) << r.stderrText;
  }
}

constexpr fs::perms kRunnable = fs::perms::owner_all;
constexpr fs::perms kNotRunnable = fs::perms::owner_read | fs::perms::owner_write;

INSTANTIATE_TEST_SUITE_P(
    Folders, ModelReaderProgram,
    testing::Values(
        ReaderCase{"OrvorunAlone", nullptr, kRunnable, 1.0, ""},
        ReaderCase{"ReaderBeside", ORVO_FAULT_READER, kRunnable, -1.0,
                   "orvorun: cannot read the model crash.obj: the model reader stopped (signal 11)"},
        ReaderCase{"ReaderBesideNotRunnable", ORVO_FAULT_READER, kNotRunnable, 1.0, ""}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::test
