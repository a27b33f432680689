// The archive tool that game makers run by hand: it packs a folder and says
// in one line what it wrote, and the archive serves the files to a game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/game_dir.h"
#include "support/wav_bytes.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;
const std::string kArchivePack = ORVO_ARCHIVE_PACK_PATH;

// Runs a command and returns what it printed on stdout.
std::string outputOf(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  status = ::pclose(pipe);
  return out;
}

TEST(ArchivePackToolTest, SaysWhatItWroteAndTheGameReadsIt) {
  GameDir dir;
  const std::string beep = wavBytes(22050, 1, squareWave(2205, 1, 50, 8000));
  dir.write("assets/a.txt", "12345");
  dir.write("assets/deep/beep.wav", beep);
  int status = -1;
  const std::string out = outputOf("cd '" + dir.path() + "' && '" + kArchivePack + "' assets assets.ovda", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, "assets.ovda: 2 files and 1 folder (" + std::to_string(5 + beep.size()) + " bytes), " +
                     std::to_string(dir.read("assets.ovda").size()) +
                     " bytes written, default key 46 AE 8E 46 54 36 AE 26 7E 76 8E 16\n");

  // Without the plain folder the sound, with its own frequency, can only
  // come from the archive.
  std::filesystem::remove_all(dir.file("assets"));
  dir.write("Debug.dbg", "2\r\n");
  dir.write("file.f", "game.txt\r\n");
  dir.write("game.txt",
            "Window{\r\nSize(64 ,64 );\r\n}Window\r\n:2: = Loadsound(assets\\deep\\beep.wav );\r\n"
            "OrvoStart{\r\n$28(out.dat );\r\nOrvoCLOSE\r\n");
  RunResult r = dir.run(kOrvorun);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const std::string store = dir.read("out.dat");
  EXPECT_GE(storedNumber(store, 2, 0), 0.0);
  EXPECT_EQ(storedNumber(store, 2, 1), 22050.0);
}

}  // namespace
}  // namespace orvo::test
