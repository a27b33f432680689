// Every script that the guide in docs/ shows as a runnable Orvo block, and
// every example game as the build makes it ready, runs headless for a few
// frames: the guide's promise that its examples run is kept by this test.
// So is the README's way of shipping a game (scripts/pack-game.sh).
//
// A run ends by a closer that the test adds at the end of the script: it
// counts frames in an element no example uses, saves the main store on the
// fifth and closes. The saved count proves that the frame walk reached the
// end of the script five times, so the example's blocks balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

const std::string kOrvorun = ORVORUN_PATH;
const fs::path kSourceDir = ORVO_SOURCE_DIR;
const fs::path kDocsDir = kSourceDir / "docs";
const fs::path kBuiltExamplesDir = ORVO_BUILT_EXAMPLES_DIR;

constexpr int kFrames = 5;
constexpr const char* kRunStore = "guide-run.dat";
// The closer's counter: the last element of the last number variable.
constexpr int kCounterVariable = 300;
constexpr int kCounterElement = 999;

std::string closer() {
  char text[160];
  std::snprintf(text, sizeof text, ":%d:[%d] += 1\r\nif(:%d:[%d] == %d ){\r\n$28(%s );\r\nOrvoCLOSE\r\n}#\r\n",
                kCounterVariable, kCounterElement, kCounterVariable, kCounterElement, kFrames, kRunStore);
  return text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string withCrlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct GuideScript {
  std::string name;
  std::string source;  // the UTF-8 block of a page, or empty for an example game
  fs::path gameDir;    // the example game's ready folder, or empty for a block
};

void PrintTo(const GuideScript& c, std::ostream* os) { *os << c.name; }

// The blocks fenced as "```orvo" in the pages of docs/, in page order.
void collectBlocks(std::vector<GuideScript>& cases) {
  std::vector<fs::path> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(kDocsDir)) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  for (const fs::path& page : pages) {
    std::istringstream lines(readFile(page));
    std::string line, block;
    bool inBlock = false;
    int count = 0;
    while (std::getline(lines, line)) {
      if (!inBlock && line == "```orvo") {
        inBlock = true;
        block.clear();
      } else if (inBlock && line.rfind("```", 0) == 0) {
        inBlock = false;
        std::string title = block.substr(0, block.find('\n'));
        cases.push_back({page.stem().string() + "_" + std::to_string(++count) + "_" + nameFromText(title), block, {}});
      } else if (inBlock) {
        block += line + "\n";
      }
    }
  }
}

// The example games as the build left them (their archives made).
void collectGames(std::vector<GuideScript>& cases) {
  if (!fs::is_directory(kBuiltExamplesDir)) return;
  std::vector<fs::path> games;
  for (const fs::directory_entry& entry : fs::directory_iterator(kBuiltExamplesDir)) {
    if (fs::exists(entry.path() / "file.f")) games.push_back(entry.path());
  }
  std::sort(games.begin(), games.end());
  for (const fs::path& game : games) cases.push_back({"game_" + nameFromText(game.filename().string()), {}, game});
}

std::vector<GuideScript> guideScripts() {
  std::vector<GuideScript> cases;
  collectBlocks(cases);
  collectGames(cases);
  return cases;
}

// The script that "file.f" names, relative to the game folder.
std::string scriptName(const GameDir& dir) {
  std::string first = dir.read("file.f");
  first = first.substr(0, first.find_first_of("\r\n"));
  std::replace(first.begin(), first.end(), '\\', '/');
  return first;
}

// Adds the closer to the end of the game's script.
void addCloser(const GameDir& dir) {
  const std::string script = scriptName(dir);
  ASSERT_TRUE(dir.exists(script)) << script;
  std::string body = dir.read(script);
  if (!body.empty() && body.back() != '\n') body += "\r\n";
  dir.write(script, body + closer());
}

// The run showed no error box and no stray reference, and the closer saved
// its count: the walk reached the end of the script on every frame.
void expectFramesRun(const GameDir& dir, const RunResult& r) {
  EXPECT_EQ(r.stderrText.find("エラー"), std::string::npos) << r.stderrText;
  EXPECT_EQ(r.stderrText.find("orvorun: line"), std::string::npos) << r.stderrText;
  ASSERT_TRUE(dir.exists(kRunStore)) << "the walk never reached the closer\n" << r.stderrText;
  EXPECT_EQ(storedNumber(dir.read(kRunStore), kCounterVariable, kCounterElement), kFrames);
}

class GuideScriptTest : public testing::TestWithParam<GuideScript> {};

TEST_P(GuideScriptTest, RunsFramesAndEndsWithoutAnErrorBox) {
  const GuideScript& c = GetParam();
  // A plain built-in line that holds "=" or "if" runs nothing, silently: a
  // guide script that shows one shows something that does not happen.
  std::istringstream lines(c.source);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("$", 0) != 0) continue;
    EXPECT_EQ(line.find('='), std::string::npos) << line;
    EXPECT_EQ(line.find("if"), std::string::npos) << line;
  }
  GameDir dir;
  if (c.gameDir.empty()) {
    dir.write("file.f", "game.txt\r\n");
    dir.writeSjis("game.txt", withCrlf(c.source));
  } else {
    fs::copy(c.gameDir, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  dir.write("Debug.dbg", "2\r\n");
  ASSERT_NO_FATAL_FAILURE(addCloser(dir));

  RunResult r = dir.run(kOrvorun);

  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  expectFramesRun(dir, r);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideScriptTest, testing::ValuesIn(guideScripts()),
                         [](const testing::TestParamInfo<GuideScript>& info) { return info.param.name; });

// The README's way to ship a game: scripts/pack-game.sh packs the example
// game in place and gathers the ship folder, which then runs from its core
// file and its archive alone.
TEST(PackGameScriptTest, ShipsAGameThatRunsFromItsCoreFile) {
  GameDir game;
  GameDir ship;
  fs::copy(kBuiltExamplesDir / "catch", game.path(), fs::copy_options::recursive);
  ASSERT_TRUE(game.exists("data.ovda"));
  game.write("Debug.dbg", "2\r\n");
  ASSERT_NO_FATAL_FAILURE(addCloser(game));

  const std::string command = "ORVORUN='" + kOrvorun + "' bash '" + (kSourceDir / "scripts/pack-game.sh").string() +
                              "' '" + game.path() + "' '" + ship.path() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_EQ(game.read("Debug.dbg"), "2\r\n");
  EXPECT_EQ(game.read("OrvoCORE.ovpk").size(), 10'000'004u);
  for (const char* shipped : {"orvorun", "OrvoCORE.ovpk", "data.ovda"}) EXPECT_TRUE(ship.exists(shipped)) << shipped;
  for (const char* source : {"Debug.dbg", "file.f", "catch.txt"}) EXPECT_FALSE(ship.exists(source)) << source;

  RunResult r = ship.run(ship.file("orvorun"));

  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  expectFramesRun(ship, r);
}

}  // namespace
}  // namespace orvo::test
