#pragma once
// The script's clock, calendar and random numbers.
#include <cstdint>
#include <random>

namespace orvo::sdl {

class GameClock {
 public:
  GameClock() { seedRandom(); }

  // A steady clock in microseconds.
  static std::int64_t microseconds();
  // Year, month, day, hour, minute, second of the local time; -1 when the
  // system cannot tell it.
  static int localDateTime(int dateTime[6]);

  // Seeded from the clock at construction and at every start.
  void seedRandom();
  // 0..max, or max..0 for a negative max.
  int randomInt(int max);

 private:
  std::mt19937 random_;
};

}  // namespace orvo::sdl
