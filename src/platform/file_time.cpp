/*
 * Converts Unix times and Windows file times into each other, and either into local calendar
 * fields through localtime_r.
 */
#include "platform/file_time.h"

namespace orvo::platform {
namespace {

constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11644473600;

}  // namespace

bool unixTimeToLocal(std::time_t time, int out[6]) {
  std::tm local;
  if (!::localtime_r(&time, &local)) return false;
  out[0] = local.tm_year + 1900;
  out[1] = local.tm_mon + 1;
  out[2] = local.tm_mday;
  out[3] = local.tm_hour;
  out[4] = local.tm_min;
  out[5] = local.tm_sec;
  return true;
}

void fileTimeToLocal(std::uint64_t fileTime, int out[6]) {
  // Zeroed first, so a time that localtime_r rejects leaves all zeros.
  for (int i = 0; i < 6; ++i) out[i] = 0;
  unixTimeToLocal(static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / 10000000) -
                                           kUnixEpochInFileTimeSeconds),
                  out);
}

std::uint64_t unixTimeToFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
  std::int64_t s = seconds + kUnixEpochInFileTimeSeconds;
  // Times before 1601 clamp to 0; otherwise Unix time 0 with 500 ns gives 116444736000000005.
  if (s < 0) return 0;
  return static_cast<std::uint64_t>(s) * 10000000 + static_cast<std::uint64_t>(nanoseconds / 100);
}

}  // namespace orvo::platform
