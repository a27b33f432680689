#include "support/hang_guard.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace orvo::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kBuildScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kBuildScale = 4;
#else
constexpr double kBuildScale = 1;
#endif
#else
constexpr double kBuildScale = 1;
#endif

// ORVO_TEST_TIME_SCALE, or 1 when it is unset or not a positive number.
double settingScale() {
  const char* text = std::getenv("ORVO_TEST_TIME_SCALE");
  if (text == nullptr) return 1;
  double scale = 0;
  const char* end = text + std::strlen(text);
  auto [stop, error] = std::from_chars(text, end, scale);
  if (error != std::errc() || stop != end || !(scale > 0)) return 1;
  return scale;
}

}  // namespace

int hangGuardSeconds(int seconds) {
  // alarm() takes whole seconds; a day is far past any hang worth waiting for.
  const double scaled = seconds * kBuildScale * settingScale();
  return static_cast<int>(std::clamp(scaled, 1.0, 86400.0));
}

}  // namespace orvo::test
