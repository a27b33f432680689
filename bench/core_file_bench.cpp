// Packing a full 10,000-line script into a core file, and loading it back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core_file.h"
#include "engine/line_codec.h"
#include "engine/script_source.h"

namespace {

namespace fs = std::filesystem;

// About 600 bytes a line: Japanese text and capitals with about 130 bytes that
// packing encodes, so every line still fits once encoded.
std::string makeSource() {
  // A fixed seed makes every run pack the same script.
  std::mt19937 rng(7);
  const std::string encodable = "abcdefxyz0123456789 :;()[]=+-*/,.$";
  std::string src;
  for (int line = 0; line < orvo::kLineSlots; ++line) {
    std::string l;
    // A line stops at 600 bytes, or 601 when a two-byte character crosses the mark.
    while (l.size() < 600) {
      // Sizes 0 and 1 modulo 9 take an encodable character, roughly 2 of every 9 bytes, or about
      // 130 of 600. A two-byte character can jump over one of those sizes.
      if (l.size() % 9 < 2) {
        l += encodable[rng() % encodable.size()];
      } else if (rng() % 2) {
        l += "\x82\xa0";  // a Shift-JIS character
      } else {
        l += static_cast<char>('A' + rng() % 26);
      }
    }
    src += l + "\r\n";
  }
  return src;
}

// Temporary directory holding the generated source and the core; the destructor removes both.
struct Files {
  fs::path dir = fs::temp_directory_path() / "orvo-core-bench";
  std::string source = (dir / "game.txt").string();
  std::string core = (dir / "OrvoCORE.ovpk").string();
  Files() {
    fs::create_directories(dir);
    std::ofstream(source, std::ios::binary) << makeSource();
  }
  ~Files() { fs::remove_all(dir); }
};

void BM_PackFullScript(benchmark::State& state) {
  Files files;
  auto script = std::make_unique<orvo::ScriptLines>();
  for (auto _ : state) {
    // The count is reset before every read, so each iteration fills an empty table.
    script->count = 0;
    orvo::platform::TextModeReader reader;
    // The source is reopened inside the loop, so reading the text is part of the timed packing.
    reader.open(files.source);
    orvo::readScriptLines(reader, *script);
    orvo::keywordCasePass(*script, orvo::CaseDirection::UpperToLower);
    // A nonzero result means some line did not fit once encoded; the benchmark is then flagged.
    if (orvo::encodeLines(*script) != 0) state.SkipWithError("a line did not fit");
    orvo::saveCore(files.core, *script);
  }
}
BENCHMARK(BM_PackFullScript)->Unit(benchmark::kMillisecond);

void BM_LoadFullCore(benchmark::State& state) {
  Files files;
  auto script = std::make_unique<orvo::ScriptLines>();
  {
    orvo::platform::TextModeReader reader;
    reader.open(files.source);
    orvo::readScriptLines(reader, *script);
    orvo::encodeLines(*script);
    orvo::saveCore(files.core, *script);
  }
  for (auto _ : state) {
    // Loading reverses the packing steps in the opposite order: load, decode, then keyword case
    // back to upper.
    orvo::loadCore(files.core, *script);
    orvo::decodeLines(*script);
    orvo::keywordCasePass(*script, orvo::CaseDirection::LowerToUpper);
  }
}
BENCHMARK(BM_LoadFullCore)->Unit(benchmark::kMillisecond);

}  // namespace
