#pragma once
// Windows file times: 100-nanosecond units since 1601-01-01 UTC.
#include <cstdint>
#include <ctime>

namespace orvo::platform {

// Local date and time of a Unix time: year, month, day, hour, minute,
// second. False, with `out` untouched, when it cannot be represented.
bool unixTimeToLocal(std::time_t time, int out[6]);

// Local date and time of a file time: year, month, day, hour, minute, second.
// All zero when the time cannot be represented.
void fileTimeToLocal(std::uint64_t fileTime, int out[6]);

// The file time of a Unix time in seconds and nanoseconds.
std::uint64_t unixTimeToFileTime(std::int64_t seconds, std::int64_t nanoseconds);

}  // namespace orvo::platform
