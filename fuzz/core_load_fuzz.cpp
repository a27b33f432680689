// Any bytes as "OrvoCORE.ovpk": loading and decoding stay inside the table.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core_file.h"
#include "engine/line_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/orvo-core-fuzz-" + std::to_string(::getpid());
  static auto script = std::make_unique<orvo::ScriptLines>();
  // The image is read over a fresh table, as at start-up.
  std::memset(script.get(), 0, sizeof(orvo::ScriptLines));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (orvo::loadCore(path, *script) == orvo::CoreLoad::Loaded) {
    orvo::decodeLines(*script);
    orvo::keywordCasePass(*script, orvo::CaseDirection::LowerToUpper);
  }
  return 0;
}
