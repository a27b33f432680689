#pragma once
// Fresh directories for tests, under the system's temporary directory
// (TMPDIR or /tmp), never at a fixed path.
#include <string>
#include <string_view>

namespace orvo::test {

// Makes a new directory named `prefix` and six random characters; throws
// when it cannot.
std::string makeTempDir(std::string_view prefix);

}  // namespace orvo::test
