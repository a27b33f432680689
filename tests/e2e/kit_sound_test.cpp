// Sounds in a headless run (OpenAL Soft's null backend): a load keeps a live
// handle and the file's own frequency, and the sound built-ins run on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

}  // namespace
}  // namespace orvo::test
