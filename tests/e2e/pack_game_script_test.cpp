// The README's pack script (scripts/pack-game.sh) at its edges: a ship
// folder it must refuse is refused before anything is written, any folder
// name works, and the ship folder ends holding what a player gets.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

const std::string kOrvorun = ORVORUN_PATH;
const std::string kPackScript = std::string(ORVO_SOURCE_DIR) + "/scripts/pack-game.sh";

// Every path under `folder`, relative to it, one per line in byte order.
std::string listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

// A small game in `top`/`name`: it packs in a moment.
void writeGame(const GameDir& top, const std::string& name) {
  top.write(name + "/Debug.dbg", "2\r\n");
  top.write(name + "/file.f", "game.txt\r\n");
  top.write(name + "/game.txt", "Window{\r\nSize(64 ,64 );\r\n}Window\r\nOrvoStart{\r\nOrvoCLOSE\r\n");
  top.write(name + "/pic.png", "a picture");
}

struct ScriptRun {
  int exitCode = -1;
  std::string err;
};

// Runs the script in `top` with `arguments` as written there.
ScriptRun packIn(const GameDir& top, const std::string& arguments) {
  const std::string command = "cd '" + top.path() + "' && ORVORUN='" + kOrvorun + "' bash '" + kPackScript + "' " +
                              arguments + " >/dev/null 2>.script-stderr";
  ScriptRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = top.read(".script-stderr");
  fs::remove(top.file(".script-stderr"));
  return run;
}

struct RefusedShip {
  const char* name;
  void (*prepare)(const GameDir& top);
  const char* ship;  // as given to the script
  const char* says;  // a part of its refusal
};

void PrintTo(const RefusedShip& c, std::ostream* os) { *os << c.name; }

class PackGameScriptRefuses : public testing::TestWithParam<RefusedShip> {};

TEST_P(PackGameScriptRefuses, BeforeAnythingIsWritten) {
  const RefusedShip& c = GetParam();
  GameDir top;
  writeGame(top, "game");
  c.prepare(top);
  const std::string before = listing(top.path());

  const ScriptRun run = packIn(top, std::string("game ") + c.ship);

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  EXPECT_EQ(listing(top.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackGameScriptRefuses,
    testing::Values(
        RefusedShip{"ShipThroughALinkIntoTheGame",
                    [](const GameDir& top) { fs::create_directory_symlink("game", top.file("link")); }, "link/ship",
                    "the ship folder must lie outside the game folder"},
        RefusedShip{"ShipInsideTheGame", [](const GameDir&) {}, "game/ship",
                    "the ship folder must lie outside the game folder"},
        // a save of a test run in the ship folder, beside an earlier pack
        RefusedShip{"ShipHoldingOtherFiles",
                    [](const GameDir& top) {
                      top.write("ship/orvorun", "an earlier program");
                      top.write("ship/pic.png", "an earlier picture");
                      top.write("ship/best.dat", "a best score");
                    },
                    "ship", "this pack would not put there;\nmove or delete them, or choose an empty or new ship "
                            "folder:\n  best.dat\n"}),
    ByNameField());

// Names that look like options are folders all the same, and a ship folder
// that holds an earlier pack of the game is refreshed.
TEST(PackGameScriptNames, ThatStartWithADashPackAndRefreshTheShipFolder) {
  GameDir top;
  writeGame(top, "-game");
  const std::string shipped = "OrvoCORE.ovpk\norvorun\norvorun-model-reader\npic.png\n";

  ScriptRun run = packIn(top, "-game -ship");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(listing(top.file("-ship")), shipped);

  top.write("-game/pic.png", "a newer picture");
  run = packIn(top, "-game -ship");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(listing(top.file("-ship")), shipped);
  EXPECT_EQ(top.read("-ship/pic.png"), "a newer picture");
}

}  // namespace
}  // namespace orvo::test
