// What a path costs the archive layer: a plain open beside the C library's
// own open, fstat and close of the same file, and paths deep enough that
// any walk repeated per directory level would show.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "archive/extension.h"
#include "archive/file_layer.h"
#include "kit/file_access.h"
#include "platform/current_dir.h"
#include "platform/utf16.h"
#include "support/game_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Rounds of 100 opens and closes through the file access table, each beside
// 100 open + fstat + close of the same file by the C library, interleaved so
// that both meet the same load. Arg 0: an absolute path; arg 1: a path
// relative to the current directory, as scripts name their files.
void BM_PlainOpenBesideLibc(benchmark::State& state) {
  orvo::test::GameDir dir;
  dir.write("img/pic.png", std::string(100, 'x'));
  orvo::archive::StoreArchiveExtension(u"ovda");
  const bool relative = state.range(0) == 1;
  const std::string previous = std::filesystem::current_path();
  if (relative) orvo::platform::setCurrentDirectory(orvo::platform::utf8ToUtf16(dir.path()));
  const std::u16string ours = orvo::platform::utf8ToUtf16(relative ? "img/pic.png" : dir.file("img/pic.png"));
  const std::string theirs = relative ? "img/pic.png" : dir.file("img/pic.png");
  orvo::FileAccessTable& table = orvo::fileAccessTable();
  constexpr int kRound = 100;
  double ourSeconds = 0, libcSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kRound; ++i) {
      std::uint32_t handle = table.open(ours.c_str(), 0, 0, 0);
      if (!handle) {
        state.SkipWithError("the plain file did not open");
        return;
      }
      table.close(handle);
    }
    ourSeconds += secondsSince(start);
    start = Clock::now();
    for (int i = 0; i < kRound; ++i) {
      int fd = ::open(theirs.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat st;
      if (fd < 0 || ::fstat(fd, &st) != 0) {
        state.SkipWithError("the C library did not open the file");
        return;
      }
      ::close(fd);
    }
    libcSeconds += secondsSince(start);
  }
  const double opens = static_cast<double>(state.iterations()) * kRound;
  state.counters["ours_ns"] = ourSeconds / opens * 1e9;
  state.counters["libc_ns"] = libcSeconds / opens * 1e9;
  state.counters["ratio"] = ourSeconds / libcSeconds;
  if (relative) orvo::platform::setCurrentDirectory(orvo::platform::utf8ToUtf16(previous));
  orvo::archive::TermArchiveFileLayer();
}

BENCHMARK(BM_PlainOpenBesideLibc)->Arg(0)->Arg(1)->ArgNames({"relative"});

std::string repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// One failed open of `name` below the game directory per iteration.
void openMissing(benchmark::State& state, const orvo::test::GameDir& dir, const std::string& name) {
  orvo::archive::StoreArchiveExtension(u"ovda");
  const std::u16string path = orvo::platform::utf8ToUtf16(dir.file(name));
  orvo::FileAccessTable& table = orvo::fileAccessTable();
  for (auto _ : state) {
    if (std::uint32_t handle = table.open(path.c_str(), 0, 0, 0)) {
      table.close(handle);
      state.SkipWithError("a missing file opened");
      return;
    }
  }
  orvo::archive::TermArchiveFileLayer();
}

// "a/" × N + "x.mtl" where no "a" exists: N = 0 is the top-level file.
void BM_MissingFileBelowMissingDirectories(benchmark::State& state) {
  orvo::test::GameDir dir;
  openMissing(state, dir, repeated("a/", static_cast<int>(state.range(0))) + "x.mtl");
}

BENCHMARK(BM_MissingFileBelowMissingDirectories)->Arg(0)->Arg(1000)->Arg(2500)->Unit(benchmark::kMillisecond);

// The same below directories that exist, "a/a/…/a" N deep.
void BM_MissingFileBelowRealDirectories(benchmark::State& state) {
  orvo::test::GameDir dir;
  const std::string chain = repeated("a/", static_cast<int>(state.range(0)));
  std::filesystem::create_directories(dir.file(chain));
  openMissing(state, dir, chain + "x.mtl");
}

BENCHMARK(BM_MissingFileBelowRealDirectories)->Arg(1000)->Unit(benchmark::kMillisecond);

// "loop/" × N + "x.mtl" where "loop" is a link to its own directory.
void BM_MissingFileBelowALinkLoop(benchmark::State& state) {
  orvo::test::GameDir dir;
  std::filesystem::create_directory_symlink(".", dir.file("loop"));
  openMissing(state, dir, repeated("loop/", static_cast<int>(state.range(0))) + "x.mtl");
}

BENCHMARK(BM_MissingFileBelowALinkLoop)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
