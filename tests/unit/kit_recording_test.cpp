// The recording kit is what every engine test asserts against: its frame
// ending, handle refusal and scripted answers must behave like a kit.
#include <gtest/gtest.h>

#include "support/null_kit.h"
#include "support/recording_kit.h"

namespace orvo::test {
namespace {

// Counts whole frames: each walk calls present, processMessages and clearScreen in that order, and
// the `&&` stops at the first nonzero return. So a kit whose present fails at once gives 0, and
// one that closes during its third walk gives 2.
int framesUntilClosed(Kit& kit) {
  int walks = 0;
  while (kit.present() == 0 && kit.processMessages() == 0 && kit.clearScreen() == 0) ++walks;
  return walks;
}

TEST(RecordingKit, FrameLoopRunsTheScriptedFramesOnlyWhileStarted) {
  RecordingKit kit;
  // Starting arms the script: closeAfterFrames = 3 gives three full walks before some call in the
  // fourth reports the end.
  EXPECT_EQ(framesUntilClosed(kit), 0);  // never started: the first present fails
  kit.closeAfterFrames = 3;
  kit.start();
  EXPECT_EQ(framesUntilClosed(kit), 3);
  // Shutdown is called twice to check that a second call leaves the kit stopped; present then
  // keeps failing with -1.
  kit.shutdown();
  kit.shutdown();
  EXPECT_FALSE(kit.running());
  EXPECT_EQ(kit.present(), -1);
}

TEST(RecordingKit, LoadsHandOutLiveHandlesAndOthersAreRefused) {
  RecordingKit kit;
  // Names in failLoads make their load return -1 instead of a handle.
  kit.failLoads.insert("missing.png");
  const int image = kit.loadImage("a.png");
  EXPECT_EQ(kit.loadImage("missing.png"), -1);
  // Image sizes are scripted by handle, so only a handle returned by loadImage answers with these
  // numbers.
  kit.imageSizes[image] = {64, 32};
  int w = 7, h = 8;
  EXPECT_EQ(kit.getImageSize(-1, &w, &h), -1);
  EXPECT_EQ(w, 7);  // a refused handle writes nothing
  EXPECT_EQ(kit.getImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);

  // 0 is not the handle createFont returned, so measuring with it is refused, while kDefaultFont
  // is accepted for drawing.
  const int font = kit.createFont("Sans Serif", 24, 3, 0x02);
  kit.textWidths["Hi"] = 31;
  EXPECT_EQ(kit.getTextWidth(font, "Hi", nullptr, 0), 31);
  EXPECT_EQ(kit.getTextWidth(0, "Hi", nullptr, 0), -1);
  EXPECT_EQ(kit.drawFontText(0, 0, 0, kDefaultFont, "x", nullptr, 0), 0);

  const int sound = kit.loadSound("jump.wav", 3);
  kit.soundFrequencies[sound] = 22050;
  EXPECT_EQ(kit.getSoundFrequency(sound), 22050);
  EXPECT_EQ(kit.getSoundFrequency(-1), -1);
  // Handle 0 was never given out for a sound, so playing it is refused like -1.
  EXPECT_EQ(kit.playSound(0, 1, 1), -1);
}

TEST(RecordingKit, RecordsOperationsWithTheirArgumentsInOrder) {
  RecordingKit kit;
  // 255,255,255 packs to 16777215 (0xFFFFFF), the number each later log entry shows for the
  // colour.
  const Color white = kit.packColor(255, 255, 255);
  kit.drawCircle(10, 20, 5, white, 1, 1);
  const double values[] = {42.0, 0.5};
  // The log lists the passed values before the quoted format, not the printed text.
  kit.drawText(1, 2, white, "Score %.0f", values, 2);
  kit.setCamera({1.5f, 2, 3}, {0, 0, -1});
  EXPECT_EQ(kit.log(), (std::vector<std::string>{
                           "packColor(255,255,255)",
                           "drawCircle(10,20,5,16777215,1,1)",
                           "drawText(1,2,16777215,42,0.5,\"Score %.0f\")",
                           "setCamera(1.5,2,3,0,0,-1)",
                       }));
  EXPECT_EQ(kit.count("drawCircle"), 1);
  EXPECT_EQ(kit.calls("drawText")[0].texts[0], "Score %.0f");
  // Passing names to log keeps only the entries for those operations.
  EXPECT_EQ(kit.log({"setCamera"}), std::vector<std::string>{"setCamera(1.5,2,3,0,0,-1)"});
}

TEST(RecordingKit, PackColorKeepsTheLowEightBitsOfEachComponent) {
  RecordingKit kit;
  // Low eight bits of each pair match: 382 & 0xFF = 126, -127 wraps to 129, and 65025 (0xFE01)
  // keeps 1.
  EXPECT_EQ(kit.packColor(382, -127, 65025), kit.packColor(126, 129, 1));
}

TEST(RecordingKit, InputAnswersComeFromTheScriptPerFrame) {
  RecordingKit kit;
  kit.closeAfterFrames = 2;
  std::vector<int> seen;
  // beforeFrame runs once per frame with its frame number, so the key reads down only on frame 1
  // and seen becomes {0, 1}.
  kit.beforeFrame = [](RecordingKit& k, int frame) { k.keys[0x39] = frame == 1; };
  kit.start();
  while (kit.processMessages() == 0) seen.push_back(kit.keyState(0x39));
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));

  kit.wheel = 1.0f;
  // The wheel is consumed by reading: a second read finds 0.
  EXPECT_EQ(kit.readWheel(1), 1.0f);
  EXPECT_EQ(kit.readWheel(1), 0.0f);
  kit.setMousePosition(30, 40);
  int x = 0, y = 0;
  kit.getMousePosition(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // clockValues are handed out one per call, in order.
  kit.clockValues = {100, 250};
  EXPECT_EQ(kit.clockMicroseconds(), 100);
  EXPECT_EQ(kit.clockMicroseconds(), 250);
}

TEST(NullKit, EndsAfterItsFramesAndRefusesHandles) {
  // The count passed to the constructor plays the part of closeAfterFrames.
  NullKit kit(2);
  EXPECT_EQ(framesUntilClosed(kit), 0);
  kit.start();
  EXPECT_EQ(framesUntilClosed(kit), 2);
  EXPECT_EQ(kit.loadImage("a.png"), -1);
}

}  // namespace
}  // namespace orvo::test
