#pragma once
// Tests write their archives with the same writer that packs the build's
// own archives.
#include "archive_writer/archive_writer.h"

namespace orvo::test {
using namespace orvo::tools;
}  // namespace orvo::test
