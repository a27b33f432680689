#include "kit/sdl/display/game_clock.h"

#include <chrono>
#include <ctime>

#include "platform/file_time.h"

namespace orvo::sdl {

std::int64_t GameClock::microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int GameClock::localDateTime(int dateTime[6]) {
  return platform::unixTimeToLocal(std::time(nullptr), dateTime) ? 0 : -1;
}

void GameClock::seedRandom() { random_.seed(static_cast<std::uint32_t>(microseconds())); }

// The top 32 bits of output × count spread the output evenly over
// 0..count-1 without a division; a negative max mirrors the range below 0.
int GameClock::randomInt(int max) {
  const std::uint64_t next = random_();
  if (max >= 0) {
    const std::uint64_t count = static_cast<std::uint64_t>(max) + 1;
    return static_cast<int>((next * count) >> 32);
  }
  const std::uint64_t count = static_cast<std::uint64_t>(-static_cast<std::int64_t>(max));
  return -static_cast<int>((next * count) >> 32);
}

}  // namespace orvo::sdl
