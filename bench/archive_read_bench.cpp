// Sequential reads of a large unpacked archive entry against reads of the
// same bytes from a plain file, both through the file access table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_lookup.h"
#include "archive/extension.h"
#include "kit/file_access.h"
#include "platform/utf16.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace {

constexpr std::size_t kEntryBytes = 64u << 20;
// 64 KiB chunks, so one whole read takes 1,024 calls that return data.
constexpr std::size_t kChunk = 64u << 10;

// Builds a single archive entry and a plain file with identical bytes, so the two benchmarks
// differ only in where the bytes come from.
struct Files {
  orvo::test::GameDir dir;
  std::u16string entryPath;
  std::u16string plainPath;
  Files() {
    std::string content(kEntryBytes, '\0');
    // Each byte comes from a multiplicative hash of its index, so the content varies along the
    // file rather than being one constant fill.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 2654435761u >> 13);
    orvo::test::ArchivePlan plan;
    plan.version = 5;
    orvo::archive::MakeArchiveKey(nullptr, plan.key);
    plan.root = {orvo::test::fileItem("big.bin", content)};
    // The archive is named data.ovda. Its entry is reached below as dir/data/big.bin, with the
    // archive's base name standing as a directory.
    dir.write("data.ovda", orvo::test::writeArchive(plan).bytes);
    std::filesystem::create_directory(dir.path() + "/plain");
    std::ofstream(dir.path() + "/plain/big.bin", std::ios::binary) << content;
    // The extension is stored before any open through the table.
    orvo::archive::StoreArchiveExtension(u"ovda");
    entryPath = orvo::platform::utf8ToUtf16(dir.path() + "/data/big.bin");
    plainPath = orvo::platform::utf8ToUtf16(dir.path() + "/plain/big.bin");
  }
};

Files& files() {
  // A function-local static builds the 64 MiB files once, on the first call, and both benchmarks
  // share them. Because files() is evaluated before readWhole's loop, this setup is never timed.
  static Files f;
  return f;
}

void readWhole(benchmark::State& state, const std::u16string& path) {
  orvo::FileAccessTable& table = orvo::fileAccessTable();
  std::vector<char> buffer(kChunk);
  for (auto _ : state) {
    std::uint32_t handle = table.open(path.c_str(), 0, 0, 0);
    if (!handle) {
      state.SkipWithError("open failed");
      return;
    }
    std::size_t total = 0;
    // A zero return ends the file. A negative return stops the loop early, and the size check
    // below then flags the short total.
    while (std::int64_t n = table.read(buffer.data(), 1, kChunk, handle)) {
      if (n < 0) break;
      total += static_cast<std::size_t>(n);
    }
    table.close(handle);
    if (total != kEntryBytes) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  // Bytes processed per iteration is the whole entry, so throughput can be compared directly
  // between the two sources.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntryBytes));
}

void BM_ReadPlainFile(benchmark::State& state) { readWhole(state, files().plainPath); }
void BM_ReadArchiveEntry(benchmark::State& state) { readWhole(state, files().entryPath); }

BENCHMARK(BM_ReadPlainFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadArchiveEntry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
