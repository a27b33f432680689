// Script-given print and scan formats: whatever the format and the text, the
// checked copies are stable under a second check, keep no more conversions
// than values, and printing and scanning with them stay inside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/format_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int count = data[0] % (orvo::kMaxFormatValues + 1);
  ++data;
  --size;
  // A format word of at most 127 bytes, then the text to scan (63 bytes).
  char format[128] = {};
  size_t formatLength = size < 127 ? size : 127;
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, formatLength));
  if (nul) formatLength = static_cast<size_t>(nul - data);
  std::memcpy(format, data, formatLength);
  data += formatLength;
  size -= formatLength;
  if (size > 0) {
    ++data;
    --size;
  }
  char text[64] = {};
  std::memcpy(text, data, size < 63 ? size : 63);

  char checked[orvo::kCheckedFormatBytes];
  char again[orvo::kCheckedFormatBytes];
  int kept = orvo::checkPrintFormat(format, count, checked, sizeof checked);
  if (kept > count) std::abort();
  if (orvo::checkPrintFormat(checked, count, again, sizeof again) != kept) std::abort();
  if (std::strcmp(checked, again) != 0) std::abort();

  kept = orvo::checkScanFormat(format, count, checked, sizeof checked);
  if (kept > count) std::abort();
  if (orvo::checkScanFormat(checked, count, again, sizeof again) != kept) std::abort();
  if (std::strcmp(checked, again) != 0) std::abort();

  const double values[orvo::kMaxFormatValues] = {1.5, -2.25e300, 0.0, 1e-310, 7.0};
  char printed[65];
  orvo::printScriptFormat(printed, sizeof printed, format, values, count);
  double targets[orvo::kMaxFormatValues] = {};
  int stored = orvo::scanScriptFormat(text, format, targets, count);
  if (stored < 0 || stored > count) std::abort();
  return 0;
}
