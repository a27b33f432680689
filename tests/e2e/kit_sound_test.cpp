// Sounds in a headless run (OpenAL Soft's null backend): a load keeps a live
// handle and the file's own frequency, and the sound built-ins run on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/case_names.h"
#include "support/game_dir.h"
#include "support/wav_bytes.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

TEST(KitSoundRun, LoadsKeepHandlesAndOwnFrequenciesThatTheBuiltinsUse) {
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("beep.wav", wavBytes(22050, 1, squareWave(300, 1, 50, 8000)));
  dir.write("Sounds/Stereo.wav", wavBytes(44100, 2, squareWave(300, 2, 50, 8000)));
  dir.write("game.txt",
            "Window{\r\n"
            "Size(320 ,240 );\r\n"
            "}Window\r\n"
            ":2:[4] = Loadsound(beep.wav );\r\n"
            ":3: = Loadsound(sounds\\stereo.WAV );\r\n"
            "$18(:2:[4] ,2 );\r\n"
            "OrvoStart{\r\n"
            "$18(:3: ,1 );\r\n"
            "$22(-1000 ,:2:[4] );\r\n"
            "$23(0.5 ,:2:[4] );\r\n"
            "$24(:3: );\r\n"
            "$28(store.dat );\r\n"
            "OrvoCLOSE\r\n");
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.stderrText.find("no sound device"), std::string::npos) << r.stderrText;
  const std::string store = dir.read("store.dat");
  ASSERT_EQ(store.size(), kStoreSize);
  const double beep = storedNumber(store, 2, 4);
  const double stereo = storedNumber(store, 3, 0);
  EXPECT_GE(beep, 1.0);
  EXPECT_GE(stereo, 1.0);
  EXPECT_NE(beep, stereo);
  EXPECT_EQ(storedNumber(store, 2, 5), 22050.0);
  EXPECT_EQ(storedNumber(store, 3, 1), 44100.0);
}

// No device at all: ALSA without any configuration knows no PCM, so its
// library complains on any machine. The player reads our one line only.
TEST(KitSoundRun, WithoutADeviceOnlyOurLineReachesStderr) {
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("beep.wav", wavBytes(22050, 1, squareWave(300, 1, 50, 8000)));
  dir.write("no-alsa.conf", "");
  dir.write("game.txt",
            "Window{\r\n"
            "Size(320 ,240 );\r\n"
            "}Window\r\n"
            ":2: = Loadsound(beep.wav );\r\n"
            "OrvoStart{\r\n"
            "$18(:2: ,1 );\r\n"
            "$28(store.dat );\r\n"
            "OrvoCLOSE\r\n");
  RunResult r = dir.run(kOrvorun, {{"ALSOFT_DRIVERS", "alsa"},
                                   {"ALSA_CONFIG_PATH", dir.file("no-alsa.conf")}});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.stderrText, "orvorun: no sound device; sounds play silently\n");
  EXPECT_GE(storedNumber(dir.read("store.dat"), 2), 1.0);
}

// ALSA's sound device for a run: its default PCM writes what it plays into
// a shell command, which stands for a device that goes away or a library
// that dies while the device opens.
void useAlsaCommand(const GameDir& dir, const std::string& command) {
  dir.write("pipe-alsa.conf", "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"|" + command +
                                  "\"\n  format raw\n}\n");
}

const char kPlayingGame[] =
    "Window{\r\n"
    "Size(320 ,240 );\r\n"
    "}Window\r\n"
    ":2: = Loadsound(beep.wav );\r\n"
    "OrvoStart{\r\n"
    "$18(:2: ,3 );\r\n"
    "$28(store.dat );\r\n"
    "OrvoCLOSE\r\n";

void writePlayingGame(const GameDir& dir) {
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("beep.wav", wavBytes(22050, 1, squareWave(300, 1, 50, 8000)));
  dir.write("game.txt", kPlayingGame);
}

// A device whose output ends mid-run (the command reads nothing and ends):
// the sounds go silent and the game runs on to its own end.
TEST(KitSoundRun, ADeviceWhoseOutputEndsLeavesTheGameRunning) {
  GameDir dir;
  writePlayingGame(dir);
  useAlsaCommand(dir, "true");
  RunResult r = dir.run(kOrvorun, {{"ALSOFT_DRIVERS", "alsa"}, {"ALSA_CONFIG_PATH", dir.file("pipe-alsa.conf")}});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.stderrText, "");
  EXPECT_GE(storedNumber(dir.read("store.dat"), 2), 1.0);
}

// A library that dies while the device opens (the command speaks on the
// game's stderr, then ends the game by a signal): its words reach stderr.
struct LastWordsCase {
  const char* name;
  const char* signal;
};

void PrintTo(const LastWordsCase& c, std::ostream* os) { printFields(os, c.name); }

class LibraryDyingInTheDeviceOpen : public testing::TestWithParam<LastWordsCase> {};

TEST_P(LibraryDyingInTheDeviceOpen, HasItsWordsOnStderr) {
  GameDir dir;
  writePlayingGame(dir);
  useAlsaCommand(dir, std::string("echo 'a library says why it dies' >&2; kill -") + GetParam().signal + " $PPID");
  RunResult r = dir.run(kOrvorun, {{"ALSOFT_DRIVERS", "alsa"}, {"ALSA_CONFIG_PATH", dir.file("pipe-alsa.conf")}});
  EXPECT_NE(r.exitCode, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("a library says why it dies\n"), std::string::npos) << r.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Ends, LibraryDyingInTheDeviceOpen,
                         testing::Values(LastWordsCase{"Abort", "ABRT"}, LastWordsCase{"SegmentationFault", "SEGV"},
                                         LastWordsCase{"KilledOutright", "KILL"}),
                         ByNameField());

}  // namespace
}  // namespace orvo::test
