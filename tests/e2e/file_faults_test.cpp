// Files under faults: saves onto a full disk keep what they would replace, a
// pack that cannot write the core file says so, and names that are not
// regular files count as missing instead of blocking the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/case_names.h"
#include "support/file_faults.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;
constexpr size_t kCoreSize = 10'000'004;

// A game run from its source (mode 2) whose script opens a 320 x 240
// window and goes on with `lines`.
void writeWindowedGame(const GameDir& dir, const std::string& lines) {
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt", "Window{\r\nSize(320 ,240 );\r\n}Window\r\n" + lines);
}

// Two ways to make writes fail: a file-size limit, which needs no rights,
// and a tmpfs that is full, which needs root.
enum class Fault { FileSizeLimit, FullTmpfs };

const char* nameOf(Fault fault) {
  return fault == Fault::FileSizeLimit ? "FileSizeLimit" : "FullTmpfs";
}
void PrintTo(Fault fault, std::ostream* os) { *os << nameOf(fault); }
std::string faultName(const testing::TestParamInfo<Fault>& info) { return nameOf(info.param); }

class WritesFail : public testing::TestWithParam<Fault> {
 protected:
  // Mounts the tmpfs before any file of the game is written.
  void SetUp() override {
    if (GetParam() != Fault::FullTmpfs) return;
    disk_ = std::make_unique<SmallDisk>(dir_.path(), diskBytes());
    if (!disk_->mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  void TearDown() override { disk_.reset(); }

  virtual size_t diskBytes() const = 0;

  // Starts the fault once the game's files are in place: a disk with no
  // room left, or a limit below every file that the run writes.
  RunResult runFaulted(size_t limitBytes) {
    if (disk_) {
      disk_->fill("filler");
      return dir_.run(kOrvorun);
    }
    FileSizeLimit limit(limitBytes);
    return dir_.run(kOrvorun);
  }

  GameDir dir_;
  std::unique_ptr<SmallDisk> disk_;
};

// --- saves -----------------------------------------------------------------

class SavesOntoAFullDisk : public WritesFail {
  size_t diskBytes() const override { return 8u << 20; }
};

TEST_P(SavesOntoAFullDisk, KeepThePreviousFilesByteForByte) {
  const std::string store(kStoreSize, '\x5A');
  const std::string files[][2] = {{"s.dat", store},
                                  {"header.dat", store},
                                  {"log.txt", "old log\r\n"},
                                  // past what a tmpfs page has left
                                  {"app.txt", std::string(200, 'o') + "\r\n"},
                                  {"shot.bmp", "BM an older picture"}};
  for (const auto& [name, bytes] : files) dir_.write(name, bytes);
  // Each text write is about 4,000 bytes: four conversions of width 999.
  writeWindowedGame(dir_,
                    "double :1: = 3\r\n"
                    "$28(header.dat );\r\n"
                    "OrvoStart{\r\n"
                    "$28(s.dat );\r\n"
                    "$59(log.txt ,%0999.0f%0999.0f%0999.0f%0999.0f ,1 ,2 ,3 ,4 );\r\n"
                    "$61(app.txt ,%0999.0f%0999.0f%0999.0f%0999.0f ,1 ,2 ,3 ,4 );\r\n"
                    "$49(shot.bmp );\r\n"
                    "OrvoCLOSE\r\n");
  RunResult r = runFaulted(2048);
  EXPECT_EQ(r.exitCode, 0);
  for (const auto& [name, bytes] : files) EXPECT_TRUE(dir_.read(name) == bytes) << name;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().rfind(".orvo-save", 0), std::string::npos)
        << "a temporary file stayed: " << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SavesOntoAFullDisk,
                         testing::Values(Fault::FileSizeLimit, Fault::FullTmpfs), faultName);

// --- pack ------------------------------------------------------------------

class PackOntoAFullDisk : public WritesFail {
  // Room for the previous core file but not for a second one beside it.
  size_t diskBytes() const override { return 12u << 20; }
};

TEST_P(PackOntoAFullDisk, KeepsThePreviousCoreAndEndsWithMinusOne) {
  const std::string previous(kCoreSize, '\x01');
  dir_.write("OrvoCORE.ovpk", previous);
  dir_.write("Debug.dbg", "0\n");
  dir_.write("file.f", "game.txt\n");
  dir_.write("game.txt", "double :1: = 1\r\n");
  // A tmpfs keeps room for the message: the core file takes what is left.
  RunResult r = disk_ ? dir_.run(kOrvorun) : runFaulted(4u << 20);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("エラー: OrvoCORE.ovpkを書き込めませんでした。"), std::string::npos)
      << r.stderrText;
  EXPECT_EQ(r.stderrText.find("パッキングが完了しました。"), std::string::npos);
  EXPECT_TRUE(dir_.read("OrvoCORE.ovpk") == previous);
}

INSTANTIATE_TEST_SUITE_P(Faults, PackOntoAFullDisk,
                         testing::Values(Fault::FileSizeLimit, Fault::FullTmpfs), faultName);

// --- names that are not regular files ---------------------------------------

struct OddKind {
  const char* name;
  void (*make)(const std::string& path);
};

void PrintTo(const OddKind& c, std::ostream* os) { *os << c.name; }

const OddKind kOddKinds[] = {
    {"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"Directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
};

class NotARegularFile : public testing::TestWithParam<OddKind> {
 protected:
  void make(const std::string& name) { GetParam().make(dir_.file(name)); }
  GameDir dir_;
};

TEST_P(NotARegularFile, AsTheCoreFileIsTheMissingCore) {
  make("OrvoCORE.ovpk");
  RunResult r = dir_.run(kOrvorun, 20);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("Orvo致命的エラー: OrvoCORE.ovpkが見つかりません！"),
            std::string::npos)
      << r.stderrText;
}

TEST_P(NotARegularFile, AsTheSourceToPackIsTheMissingSource) {
  dir_.write("Debug.dbg", "0\n");
  dir_.write("file.f", "game.txt\n");
  make("game.txt");
  RunResult r = dir_.run(kOrvorun, 20);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("指定されたファイルが見つかりません。"), std::string::npos)
      << r.stderrText;
  EXPECT_FALSE(dir_.exists("OrvoCORE.ovpk"));
}

// Every read that a script asks for acts as on a missing file: the loads
// store -1, the store loads change nothing ($76 stores 0), the first-line
// read leaves its target.
TEST_P(NotARegularFile, AsAScriptsFileIsAMissingFile) {
  make("odd");
  writeWindowedGame(dir_,
                    "double :1: = 0\r\n"
                    "double :2: = 5\r\n"
                    "double :3: = 0\r\n"
                    "double :4: = 0\r\n"
                    "double :5: = 7\r\n"
                    "string '1' = kept\r\n"
                    ":3: = Loadgraph(odd );\r\n"
                    ":4: = Loadsound(odd );\r\n"
                    "$29(odd );\r\n"
                    "OrvoStart{\r\n"
                    "'1' = $60(odd );\r\n"
                    ":5: = $76(odd );\r\n"
                    "$28(out.dat );\r\n"
                    "OrvoCLOSE\r\n");
  RunResult r = dir_.run(kOrvorun, 20);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::string out = dir_.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  EXPECT_EQ(storedNumber(out, 2), 5.0);  // the store load changed nothing
  EXPECT_EQ(storedNumber(out, 3), -1.0);
  EXPECT_EQ(storedNumber(out, 4), -1.0);
  EXPECT_EQ(storedNumber(out, 5), 0.0);
  EXPECT_EQ(storedText(out, 1), "kept");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, testing::ValuesIn(kOddKinds), ByNameField());

}  // namespace
}  // namespace orvo::test
