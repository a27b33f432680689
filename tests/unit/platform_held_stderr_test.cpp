// Standard error held back around a noisy library call: shown when the call
// turns out well, forgotten when it does not, and writes made straight to
// the file descriptor (as C libraries make them) are held too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/held_stderr.h"

namespace orvo::platform {
namespace {

void writeBothWays(const char* viaStdio, const char* viaDescriptor) {
  std::fputs(viaStdio, stderr);
  ASSERT_GT(::write(2, viaDescriptor, std::char_traits<char>::length(viaDescriptor)), 0);
}

struct HoldCase {
  const char* name;
  void (*end)(HeldStderr&);
  const char* shown;
};

class HeldStderrEnds : public testing::TestWithParam<HoldCase> {};

TEST_P(HeldStderrEnds, ShowWhatTheCallerChose) {
  testing::internal::CaptureStderr();
  std::fputs("before\n", stderr);
  {
    HeldStderr held;
    writeBothWays("held a\n", "held b\n");
    GetParam().end(held);
  }
  std::fputs("after\n", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HeldStderrEnds,
    testing::Values(
        HoldCase{"Released", [](HeldStderr& h) { h.release(); }, "before\nheld a\nheld b\nafter\n"},
        HoldCase{"Dropped", [](HeldStderr& h) { h.drop(); }, "before\nafter\n"},
        HoldCase{"LeftToItsEnd", [](HeldStderr&) {}, "before\nheld a\nheld b\nafter\n"}),
    [](const testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST(HeldStderr, AHoldThatEndedTwiceShowsOnce) {
  testing::internal::CaptureStderr();
  {
    HeldStderr held;
    writeBothWays("a\n", "b\n");
    held.release();
    held.drop();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\nb\n");
}

}  // namespace
}  // namespace orvo::platform
