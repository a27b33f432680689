// DecodeLz on 64 MB of mixed data: text-like words, repeated blocks and
// incompressible runs.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "archive/lz.h"
#include "support/archive_writer.h"

namespace {

// 64u << 20 is 67,108,864 bytes (64 MiB). It is both the size of the generated input and the exact
// count that DecodeLz must return for a run to pass.
constexpr std::size_t kDecodedBytes = 64u << 20;

std::string mixedData() {
  // A fixed seed gives the same data, and so the same packed size and ratio, on every run.
  std::mt19937 random(11);
  static const char* words[] = {"vertex", "shader", "texture", "sprite", "sound", "model", "frame",
                                "orbit", "camera", "light", "alpha", "blend", " ", "\n", "0.5", "=", "{", "}"};
  std::string data;
  data.reserve(kDecodedBytes);
  while (data.size() < kDecodedBytes) {
    switch (random() % 4) {
      case 0:
      case 1:  // text
        // sizeof words / sizeof *words is the array's element count (18), so the index always
        // stays in range.
        for (int i = 0; i < 64; ++i) data += words[random() % (sizeof words / sizeof *words)];
        break;
      case 2: {  // a block seen before
        std::size_t length = 64 + random() % 2048;
        // Early on the data may be shorter than the block. Then nothing is appended, and the
        // modulo below never divides by zero.
        if (data.size() > length) {
          // Since from is below size minus length, the copied range from..from+length lies wholly
          // inside what already exists.
          std::size_t from = random() % (data.size() - length);
          data.append(data, from, length);
        }
        break;
      }
      default:  // noise
        for (int i = 0; i < 512; ++i) data += static_cast<char>(random());
        break;
    }
  }
  // Each chunk can overshoot the target by up to 64 words or 512 bytes, so the data is cut back to
  // exactly kDecodedBytes.
  data.resize(kDecodedBytes);
  return data;
}

void BM_DecodeLzMixed(benchmark::State& state) {
  // A static is encoded once for all runs of the benchmark, so encoding is never part of the timed
  // loop.
  static const std::string packed = orvo::test::encodeLz(mixedData());
  std::vector<std::uint8_t> out(kDecodedBytes);
  for (auto _ : state) {
    std::int64_t n = orvo::archive::DecodeLz(packed.data(), packed.size(), out.data());
    if (n != static_cast<std::int64_t>(kDecodedBytes)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDecodedBytes));
  // Packed size over decoded size; for example, 16 MiB packed gives 0.25.
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / kDecodedBytes;
}

BENCHMARK(BM_DecodeLzMixed)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
