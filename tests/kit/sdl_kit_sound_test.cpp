// The real kit's sounds, headless: files from plain folders and archives,
// handles and refusals, the volume and frequency curves, and what the mixer
// puts out (OpenAL Soft's wave backend writes it to a file).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_lookup.h"
#include "archive/extension.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound/sound_levels.h"
#include "platform/codepage.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"
#include "support/hang_guard.h"
#include "support/wav_bytes.h"

namespace orvo::sdl {
namespace {

using test::GameDir;
using test::squareWave;
using test::wavBytes;

constexpr int kHertz = 22050;

std::string beepWav(int hertz = kHertz, int channels = 1) {
  return wavBytes(hertz, channels, squareWave(300, channels, 50, 16000));
}

// Sounds play into nothing: OpenAL Soft's null backend. The working
// directory is a fresh game folder, so relative names resolve in it.
class SdlKitSound : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    char* old = getcwd(nullptr, 0);
    oldDirectory_ = old ? old : "/";
    std::free(old);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    archive::StoreArchiveExtension(u"ovda");
    archive::ClearLookupCache();
  }
  void TearDown() override {
    archive::StoreArchiveExtension(nullptr);
    archive::ClearLookupCache();
    ASSERT_EQ(chdir(oldDirectory_.c_str()), 0);
  }

  GameDir dir_;
  std::string oldDirectory_;
};

TEST_F(SdlKitSound, LoadsFromFoldersAndArchivesAndKnowsTheOwnFrequency) {
  dir_.write("beep.wav", beepWav());
  dir_.write("sub/stereo.wav", beepWav(44100, 2));
  dir_.write("sub/three.wav", beepWav(48000, 3));  // mixed down to one channel
  dir_.write("\xE9\x9F\xB3.wav", beepWav(8000));  // "音.wav", named in UTF-8 on disk
  dir_.write("snd.ovda", test::defaultKeyArchive({test::fileItem("tone.wav", beepWav(11025)),
                                                   test::fileItem("packed.wav", beepWav(16000, 2), true)}));

  struct Case {
    std::string name;  // Shift-JIS, as a script writes it
    int hertz;
  };
  const std::vector<Case> cases = {
      {"beep.wav", kHertz},
      {"BEEP.WAV", kHertz},                 // any letter case
      {dir_.file("beep.wav"), kHertz},      // absolute
      {"sub\\stereo.wav", 44100},           // Windows separator
      {"sub/three.wav", 48000},
      {platform::utf8ToSjis("\xE9\x9F\xB3.wav"), 8000},
      {"snd\\tone.wav", 11025},             // served from snd.ovda
      {"snd\\packed.wav", 16000},
  };
  SdlKit kit;
  std::vector<int> handles;
  for (const Case& c : cases) {
    const int handle = kit.loadSound(c.name.c_str(), 3);
    EXPECT_GT(handle, 0) << c.name;
    EXPECT_EQ(kit.getSoundFrequency(handle), c.hertz) << c.name;
    for (int earlier : handles) EXPECT_NE(handle, earlier) << c.name;
    handles.push_back(handle);
  }
  EXPECT_TRUE(kit.soundDeviceOpen());
}

TEST_F(SdlKitSound, FilesThatHoldNoSoundAreRefused) {
  dir_.write("text.wav", "RIFF but not really a sound file at all");
  dir_.write("silent.wav", wavBytes(kHertz, 1, {}));
  dir_.write("cut.wav", beepWav().substr(0, 30));
  SdlKit kit;
  for (const char* name : {"missing.wav", "text.wav", "silent.wav", "cut.wav", "", "snd\\x.wav"}) {
    EXPECT_EQ(kit.loadSound(name, 3), -1) << name;
  }
  EXPECT_EQ(kit.loadSound(nullptr, 3), -1);
  EXPECT_EQ(kit.getSoundFrequency(-1), -1);
}

TEST_F(SdlKitSound, OperationsActOnLiveSoundsAndRefuseEveryOtherValue) {
  dir_.write("beep.wav", beepWav());
  SdlKit kit;
  // Nothing loaded yet: no handle is live, and no device is needed to say so.
  EXPECT_EQ(kit.playSound(1, 1, 1), -1);
  EXPECT_FALSE(kit.soundDeviceOpen());

  const int sound = kit.loadSound("beep.wav", 3);
  ASSERT_GT(sound, 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(kit.playSound(sound, i % 2 ? 3 : 1, 1), 0);
  EXPECT_EQ(kit.playSound(sound, 1, 0), 0);
  EXPECT_EQ(kit.setSoundFrequency(44100, sound), 0);
  EXPECT_EQ(kit.setSoundFrequency(-1, sound), 0);
  EXPECT_EQ(kit.setSoundFrequency(0, sound), 0);
  EXPECT_EQ(kit.getSoundFrequency(sound), kHertz);  // the file's, whatever is set
  EXPECT_EQ(kit.setSoundVolume(0, sound), 0);
  EXPECT_EQ(kit.setSoundVolume(300, sound), 0);
  EXPECT_EQ(kit.stopSound(sound), 0);
  EXPECT_EQ(kit.stopSound(sound), 0);  // not playing: nothing to do
  for (int playType : {0, 2, 4, -1}) EXPECT_EQ(kit.playSound(sound, playType, 1), -1) << playType;

  auto expectRefused = [&kit](int value) {
    EXPECT_EQ(kit.getSoundFrequency(value), -1) << value;
    EXPECT_EQ(kit.setSoundFrequency(22050, value), -1) << value;
    EXPECT_EQ(kit.playSound(value, 1, 1), -1) << value;
    EXPECT_EQ(kit.playSound(value, 3, 1), -1) << value;
    EXPECT_EQ(kit.stopSound(value), -1) << value;
    EXPECT_EQ(kit.setSoundVolume(255, value), -1) << value;
  };
  for (int value : {-1, 0, sound + 1, 12345, -2147483647 - 1}) expectRefused(value);

  // A shutdown frees every sound and may come twice; a later load opens the
  // device again and its handle is new.
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_FALSE(kit.soundDeviceOpen());
  expectRefused(sound);
  const int again = kit.loadSound("beep.wav", 3);
  EXPECT_GT(again, 0);
  EXPECT_NE(again, sound);
  EXPECT_EQ(kit.playSound(again, 3, 1), 0);
}

TEST(SoundLevels, VolumeFollowsAFallingCurveFromFullToSilent) {
  EXPECT_EQ(soundGain(255), 1.0f);
  EXPECT_EQ(soundGain(0), 0.0f);
  EXPECT_EQ(soundGain(-40), 0.0f);
  EXPECT_EQ(soundGain(1000), 1.0f);
  float previous = 0.0f;
  for (int volume = 1; volume <= 255; ++volume) {
    EXPECT_GT(soundGain(volume), previous) << volume;
    previous = soundGain(volume);
  }
  EXPECT_LT(soundGain(127), 0.5f);  // half the volume is well below half the amplitude
}

TEST(SoundLevels, FrequencyIsAPitchAgainstTheFilesOwn) {
  EXPECT_EQ(soundPitch(-1, 22050), 1.0f);
  EXPECT_EQ(soundPitch(44100, 22050), 2.0f);
  EXPECT_EQ(soundPitch(11025, 22050), 0.5f);
  EXPECT_FLOAT_EQ(soundPitch(0, 22050), 100.0f / 22050);  // the lowest frequency
  EXPECT_FLOAT_EQ(soundPitch(-5000, 22050), 100.0f / 22050);
  EXPECT_FLOAT_EQ(soundPitch(1 << 30, 20000), 10.0f);  // the highest
}

// OpenAL Soft reads its drivers and configuration once per process, so the
// scenarios below run in a fresh process of this program. Each returns the
// first fault it met, empty when all held.
void exitWith(const std::string& fault) {
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  std::fflush(stderr);
  std::_Exit(fault.empty() ? 0 : 1);
}

std::string withoutDevice() {
  GameDir dir;
  dir.write("beep.wav", beepWav());
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  SdlKit kit;
  const int sound = kit.loadSound(dir.file("beep.wav").c_str(), 3);
  if (sound <= 0) return "the sound did not load";
  if (kit.soundDeviceOpen()) return "a device opened";
  if (kit.getSoundFrequency(sound) != kHertz) return "no own frequency";
  if (kit.playSound(sound, 3, 1) != 0 || kit.setSoundVolume(10, sound) != 0 ||
      kit.setSoundFrequency(-1, sound) != 0 || kit.stopSound(sound) != 0) {
    return "an operation on a live sound failed";
  }
  if (kit.playSound(sound + 1, 1, 1) != -1) return "a dead handle was taken";
  return {};
}

TEST(SdlKitSoundDevice, WithoutADeviceSoundsLoadAndActSilently) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exitWith(withoutDevice()), testing::ExitedWithCode(0), "");
}

// A device with two mixer sources: a play buffer that needs one takes it
// from whichever sound holds one that plays nothing, and a play finds none
// while every source plays.
std::string twoSources() {
  GameDir dir;
  dir.write("a.wav", beepWav());
  dir.write("b.wav", beepWav());
  dir.write("alsoft.conf", "[general]\nsources = 2\n");
  setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  SdlKit kit;
  const int a = kit.loadSound(dir.file("a.wav").c_str(), 3);
  const int b = kit.loadSound(dir.file("b.wav").c_str(), 3);
  if (a <= 0 || b <= 0 || !kit.soundDeviceOpen()) return "the sounds did not load on a device";
  if (kit.playSound(a, 3, 1) != 0 || kit.playSound(a, 3, 1) != 0) return "a did not play twice";
  if (kit.playSound(b, 3, 1) != -1) return "b played while both sources played a";
  kit.stopSound(a);
  if (kit.playSound(b, 3, 1) != 0) return "b found no idle source";
  if (kit.playSound(a, 3, 1) != 0) return "a found no idle source";
  if (kit.playSound(a, 3, 1) != -1) return "a played while both sources played";
  return {};
}

TEST(SdlKitSoundDevice, PlayBuffersShareTheDevicesSources) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exitWith(twoSources()), testing::ExitedWithCode(0), "");
}

// The mixed output as the wave backend wrote it: 16-bit stereo at 44.1 kHz.
struct MixFile {
  std::string bytes;
  std::size_t dataStart = 0;
  std::size_t dataEnd = 0;
};

std::string readMix(const std::string& path, MixFile& mix) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  mix.bytes = s.str();
  const std::string& b = mix.bytes;
  auto u32 = [&b](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0) return "the mix is no WAV file";
  bool format = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = u32(at + 4);
    if (b.compare(at, 4, "fmt ") == 0 && at + 24 <= b.size()) {
      const unsigned channels = u32(at + 10) & 0xFFFF;
      const unsigned rate = u32(at + 12);
      const unsigned bits = u32(at + 22) & 0xFFFF;
      if (channels != 2 || rate != 44100 || bits != 16) return "the mix is not 16-bit stereo";
      format = true;
    }
    if (b.compare(at, 4, "data") == 0) {
      mix.dataStart = at + 8;
      mix.dataEnd = std::min<std::size_t>(b.size(), mix.dataStart + size);
      return format ? "" : "no format before the data";
    }
    at += 8 + size + (size & 1);
  }
  return "the mix holds no data";
}

// The loudest sample of the mix between two file offsets.
int peak(const MixFile& mix, std::size_t from, std::size_t to) {
  int loudest = 0;
  from = std::max(from, mix.dataStart);
  to = std::min(to, mix.dataEnd);
  for (std::size_t at = from + (from - mix.dataStart) % 2; at + 2 <= to; at += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(mix.bytes[at]) |
                                                  static_cast<unsigned char>(mix.bytes[at + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

// The kit drives the sounds while the wave backend mixes in real time; the
// scenario marks the file's size at each change and waits until enough
// output followed. What lies in the file before a change was mixed before
// it; what lies more than a quarter second after it was mixed after it.
std::string wavePlayback() {
  GameDir dir;
  dir.write("loop.wav", wavBytes(kHertz, 1, squareWave(441, 1, 50, 16000)));
  const std::string out = dir.file("mix.wav");
  dir.write("alsoft.conf",
            "[general]\nchannels = stereo\nfrequency = 44100\nsample-type = int16\n"
            "dither = false\n[wave]\nfile = " + out + "\n");
  setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  constexpr long kBytesPerSecond = 44100 * 4;
  constexpr long kSettle = kBytesPerSecond / 4;
  auto size = [&out]() -> long {
    struct stat st {};
    return stat(out.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  };
  auto waitFor = [&size](double seconds) -> long {
    const long target = size() + static_cast<long>(seconds * kBytesPerSecond);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(test::hangGuardSeconds(30));
    while (size() < target && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return size();
  };
  struct Window {
    const char* what;
    long from, to;
    bool heard;
  };
  std::vector<Window> windows;
  {
    SdlKit kit;
    const int sound = kit.loadSound(dir.file("loop.wav").c_str(), 3);
    if (sound <= 0) return "the sound did not load";
    if (!kit.soundDeviceOpen()) return "the wave backend did not open";
    long mark = waitFor(0.1);
    kit.playSound(sound, 1, 1);
    long next = waitFor(0.3);
    windows.push_back({"played once", mark, next, true});
    mark = next;
    kit.playSound(sound, 3, 1);
    next = waitFor(0.3);
    windows.push_back({"looped", mark, next, true});
    mark = next;
    kit.stopSound(sound);
    next = waitFor(0.5);
    windows.push_back({"stopped", mark + kSettle, next, false});
    mark = next;
    kit.setSoundVolume(0, sound);
    kit.playSound(sound, 3, 1);
    next = waitFor(0.5);
    windows.push_back({"looped at volume 0", mark + kSettle, next, false});
    mark = next;
    kit.setSoundVolume(255, sound);
    next = waitFor(0.3);
    windows.push_back({"volume back to 255", mark, next, true});
    kit.shutdown();
  }
  MixFile mix;
  if (std::string fault = readMix(out, mix); !fault.empty()) return fault;
  for (const Window& w : windows) {
    const int loudest = peak(mix, static_cast<std::size_t>(w.from), static_cast<std::size_t>(w.to));
    if (w.heard && loudest < 4000) return std::string(w.what) + ": not heard, peak " + std::to_string(loudest);
    if (!w.heard && loudest > 64) return std::string(w.what) + ": heard, peak " + std::to_string(loudest);
  }
  return {};
}

TEST(SdlKitSoundDevice, PlayedSoundsAreHeardStoppedAndSilencedOnesAreNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exitWith(wavePlayback()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvo::sdl
