// A reader that goes away (a pager that quit, `| head`) is no reason for a
// program we ship to end: each runs on to its own end and its own exit
// code, its work done, whatever it says to the lost reader dropped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/game_dir.h"
#include "support/wav_bytes.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

const std::string kOrvorun = ORVORUN_PATH;
const std::string kArchivePack = ORVO_ARCHIVE_PACK_PATH;
// The reader program lands beside orvorun.
const std::string kModelReader = (fs::path(ORVORUN_PATH).parent_path() / "orvorun-model-reader").string();

// Runs a program in `dir` with the given output (1 or 2) on a pipe whose
// reader is gone before the program starts; its exit code as the shell
// shows it (128 + the signal for a program that a signal ended).
int runWithLostReader(const GameDir& dir, const std::string& program, const char* argument1,
                      const char* argument2, int lostOutput) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int ends[2];
    if (::chdir(dir.path().c_str()) != 0 || ::pipe(ends) != 0) ::_exit(127);
    ::close(ends[0]);
    ::dup2(ends[1], lostOutput);
    // No sound device, so that the game has its line to say.
    ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::execl(program.c_str(), program.c_str(), argument1, argument2, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

struct LostReaderCase {
  const char* name;
  const std::string* program;
  const char* argument1;  // null ends the arguments
  const char* argument2;
  int lostOutput;
  int exitCode;
  const char* made;  // a file the run leaves in its folder, or ""
};

void PrintTo(const LostReaderCase& c, std::ostream* os) { printFields(os, c.name); }

class LostReader : public testing::TestWithParam<LostReaderCase> {};

TEST_P(LostReader, EndsTheRunAsUsual) {
  const LostReaderCase& c = GetParam();
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("beep.wav", wavBytes(22050, 1, squareWave(300, 1, 50, 8000)));
  dir.write("game.txt",
            "Window{\r\nSize(64 ,64 );\r\n}Window\r\n:2: = Loadsound(beep.wav );\r\n"
            "OrvoStart{\r\n$28(store.dat );\r\nOrvoCLOSE\r\n");
  dir.write("assets/a.txt", "12345");
  EXPECT_EQ(runWithLostReader(dir, *c.program, c.argument1, c.argument2, c.lostOutput), c.exitCode);
  if (*c.made) {
    EXPECT_TRUE(dir.exists(c.made));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LostReader,
    testing::Values(
        // The game's line about the missing sound device finds no reader.
        LostReaderCase{"GameStderr", &kOrvorun, nullptr, nullptr, 2, 0, "store.dat"},
        // The tool's report of what it wrote finds none.
        LostReaderCase{"ArchiveToolStdout", &kArchivePack, "assets", "out.ovda", 1, 0, "out.ovda"},
        LostReaderCase{"ArchiveToolStderr", &kArchivePack, "missing", "out.ovda", 2, 1, ""},
        // Started by hand, the reader says it is not for that.
        LostReaderCase{"ModelReaderStderr", &kModelReader, nullptr, nullptr, 2, 2, ""}),
    ByNameField());

}  // namespace
}  // namespace orvo::test
