// The archive tool that game makers run by hand: it packs a folder and says
// in one line what it wrote, and the archive serves the files to a game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/case_names.h"
#include "support/file_faults.h"
#include "support/game_dir.h"
#include "support/wav_bytes.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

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

struct ToolRun {
  int exitCode = -1;  // as the shell sees it: 128 + the signal for a tool that died
  std::string out;
  std::string err;
};

// Runs the tool in `dir` with `arguments`.
ToolRun packIn(const GameDir& dir, const std::string& arguments) {
  const std::string errName = ".tool-stderr";
  ToolRun run;
  int status = -1;
  run.out = outputOf("cd '" + dir.path() + "' && '" + kArchivePack + "' " + arguments + " 2>" + errName, status);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  run.err = dir.read(errName);
  std::filesystem::remove(dir.file(errName));
  return run;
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

// A link that leads back into the tree would never end: it is left out with
// one line, and every real file is packed once. A link to a file is packed
// as the file.
struct LinkLoop {
  const char* name;
  const char* link;    // made inside assets/
  const char* target;  // where it points, as written
  const char* line;    // what the tool says on stderr
  const char* report;  // the start of its line on stdout
};

void PrintTo(const LinkLoop& c, std::ostream* os) { *os << c.name; }

class ArchivePackLinkLoop : public testing::TestWithParam<LinkLoop> {};

TEST_P(ArchivePackLinkLoop, IsLeftOutWithOneLine) {
  const LinkLoop& c = GetParam();
  GameDir dir;
  dir.write("assets/a.txt", "12345");
  fs::create_symlink("a.txt", dir.file("assets/alias.txt"));
  dir.write("outside/b.txt", "67");
  fs::create_symlink("../assets", dir.file("outside/back"));
  fs::create_directories(dir.file("assets/sub"));
  fs::create_symlink(c.target, dir.file(std::string("assets/") + c.link));

  const ToolRun run = packIn(dir, "assets assets.ovda");

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, c.line);
  EXPECT_EQ(run.out.substr(0, run.out.find(" (")), c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchivePackLinkLoop,
    testing::Values(
        LinkLoop{"ToItself", "self", "self", "assets/self: left out: the link leads to itself\n",
                 "assets.ovda: 2 files and 1 folder"},
        LinkLoop{"ToItsOwnFolder", "up", ".", "assets/up: left out: the link leads back to assets, which holds it\n",
                 "assets.ovda: 2 files and 1 folder"},
        LinkLoop{"ToTheFolderAbove", "sub/back", "..",
                 "assets/sub/back: left out: the link leads back to assets, which holds it\n",
                 "assets.ovda: 2 files and 1 folder"},
        LinkLoop{"ThroughAFolderOutside", "out", "../outside",
                 "assets/out/back: left out: the link leads back to assets, which holds it\n",
                 "assets.ovda: 3 files and 2 folders"}),
    ByNameField());

// Two ways to make writes fail: a file-size limit, which needs no rights,
// and a tmpfs that is full, which needs root.
enum class Fault { FileSizeLimit, FullTmpfs };

const char* nameOf(Fault fault) { return fault == Fault::FileSizeLimit ? "FileSizeLimit" : "FullTmpfs"; }
void PrintTo(Fault fault, std::ostream* os) { *os << nameOf(fault); }
std::string faultName(const testing::TestParamInfo<Fault>& info) { return nameOf(info.param); }

class ArchivePackOntoAFullDisk : public testing::TestWithParam<Fault> {};

TEST_P(ArchivePackOntoAFullDisk, KeepsThePreviousArchiveByteForByte) {
  GameDir dir;
  std::string noise(64 * 1024, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  dir.write("assets/noise.bin", noise);
  const std::string previous = "an earlier archive, " + std::string(4000, 'p');
  dir.write("out/data.ovda", previous);
  std::unique_ptr<SmallDisk> disk;
  std::unique_ptr<FileSizeLimit> limit;
  if (GetParam() == Fault::FullTmpfs) {
    disk = std::make_unique<SmallDisk>(dir.file("out"), 1u << 20);
    if (!disk->mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    dir.write("out/data.ovda", previous);
    disk->fill("filler");
  } else {
    limit = std::make_unique<FileSizeLimit>(8000);
  }

  const ToolRun run = packIn(dir, "assets out/data.ovda");
  limit.reset();

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "out/data.ovda: cannot be written\n");
  EXPECT_EQ(dir.read("out/data.ovda"), previous);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.file("out"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "data.ovda" || name == "filler") << name << " was left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ArchivePackOntoAFullDisk,
                         testing::Values(Fault::FileSizeLimit, Fault::FullTmpfs), faultName);

// An archive written inside the folder it packs is never packed into the
// next one, by whatever name the folder is reached.
struct OutputInside {
  const char* name;
  const char* output;
};

void PrintTo(const OutputInside& c, std::ostream* os) { *os << c.name; }

class ArchivePackOutputInside : public testing::TestWithParam<OutputInside> {};

TEST_P(ArchivePackOutputInside, IsNotPackedAgain) {
  GameDir dir;
  dir.write("assets/a.txt", "12345");
  fs::create_symlink("assets", dir.file("link"));
  const std::string command = std::string("assets ") + GetParam().output;

  const ToolRun first = packIn(dir, command);
  const std::string archive = dir.read("assets/data.ovda");
  const ToolRun second = packIn(dir, command);

  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(dir.read("assets/data.ovda"), archive);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchivePackOutputInside,
                         testing::Values(OutputInside{"ByItsName", "assets/data.ovda"},
                                         OutputInside{"ThroughALink", "link/data.ovda"}),
                         ByNameField());

}  // namespace
}  // namespace orvo::test
