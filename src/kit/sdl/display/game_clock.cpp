#include "kit/sdl/display/game_clock.h"

#include <chrono>
#include <ctime>

namespace orvo::sdl {

std::int64_t GameClock::microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int GameClock::localDateTime(int dateTime[6]) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return -1;
  dateTime[0] = local.tm_year + 1900;
  dateTime[1] = local.tm_mon + 1;
  dateTime[2] = local.tm_mday;
  dateTime[3] = local.tm_hour;
  dateTime[4] = local.tm_min;
  dateTime[5] = local.tm_sec;
  return 0;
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
