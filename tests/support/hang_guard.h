// Time limits in tests stop a hang; they never judge speed. The suite must
// pass on a slow or shared machine and under the sanitizers, so every limit a
// test sets goes through hangGuardSeconds, which stretches it: four times in a
// sanitizer build, and again by ORVO_TEST_TIME_SCALE (a positive number, say
// 3) when that is set.
#pragma once

namespace orvo::test {

int hangGuardSeconds(int seconds);

}  // namespace orvo::test
