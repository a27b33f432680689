// Opening entries of one archive once it is open: the lookup cache and the
// table of open archives serve every further open without opening the
// archive file again (it is removed from the disk after the first open, so
// any such open would fail).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_lookup.h"
#include "archive/extension.h"
#include "archive/file_layer.h"
#include "archive/memory_archive.h"
#include "kit/file_access.h"
#include "platform/utf16.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace {

constexpr int kEntries = 1000;

// Opens and closes every path once per iteration, counting opens per second;
// an open that fails stops the benchmark with `failure`.
void openEveryPath(benchmark::State& state, const std::vector<std::u16string>& paths, const char* failure) {
  orvo::FileAccessTable& table = orvo::fileAccessTable();
  for (auto _ : state) {
    for (const std::u16string& path : paths) {
      std::uint32_t handle = table.open(path.c_str(), 0, 0, 0);
      if (!handle) {
        state.SkipWithError(failure);
        return;
      }
      table.close(handle);
    }
  }
  state.counters["opens_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * paths.size(),
                                                     benchmark::Counter::kIsRate);
}

void BM_Open1000EntriesOfOneArchive(benchmark::State& state) {
  orvo::test::GameDir dir;
  orvo::test::ArchivePlan plan;
  plan.version = 5;
  orvo::archive::MakeArchiveKey(nullptr, plan.key);
  for (int i = 0; i < kEntries; ++i) {
    plan.root.push_back(orvo::test::fileItem("IMG" + std::to_string(i) + ".PNG", std::string(100, 'x')));
  }
  dir.write("data.ovda", orvo::test::writeArchive(plan).bytes);
  orvo::archive::StoreArchiveExtension(u"ovda");
  orvo::FileAccessTable& table = orvo::fileAccessTable();
  std::vector<std::u16string> paths;
  for (int i = 0; i < kEntries; ++i) {
    paths.push_back(orvo::platform::utf8ToUtf16(dir.path() + "/data/img" + std::to_string(i) + ".png"));
  }
  std::uint32_t first = table.open(paths[0].c_str(), 0, 0, 0);
  if (!first) {
    state.SkipWithError("first open failed");
    return;
  }
  table.close(first);
  std::remove(dir.file("data.ovda").c_str());
  openEveryPath(state, paths, "an open needed the archive file again");
  state.counters["archives_open"] = orvo::archive::OpenArchiveCount();
  orvo::archive::TermArchiveFileLayer();
}

BENCHMARK(BM_Open1000EntriesOfOneArchive)->Unit(benchmark::kMillisecond);

// Opening plain files that no archive covers: every open walks the path's
// directories for an archive file of each and finds none.
void BM_Open1000PlainFiles(benchmark::State& state) {
  orvo::test::GameDir dir;
  std::filesystem::create_directories(dir.file("plain"));
  orvo::archive::StoreArchiveExtension(u"ovda");
  std::vector<std::u16string> paths;
  for (int i = 0; i < kEntries; ++i) {
    const std::string name = "plain/img" + std::to_string(i) + ".png";
    dir.write(name, std::string(100, 'x'));
    paths.push_back(orvo::platform::utf8ToUtf16(dir.file(name)));
  }
  openEveryPath(state, paths, "a plain file did not open");
  orvo::archive::TermArchiveFileLayer();
}

BENCHMARK(BM_Open1000PlainFiles)->Unit(benchmark::kMillisecond);

// An archive of kEntries small files, some packed, in `version`.
orvo::test::WrittenArchive manyFiles(int version) {
  orvo::test::ArchivePlan plan;
  plan.version = version;
  plan.key = orvo::test::defaultKey();
  for (int i = 0; i < kEntries; ++i) {
    plan.root.push_back(orvo::test::fileItem("IMG" + std::to_string(i) + ".PNG", std::string(100, 'x'), i % 2 == 0));
  }
  return orvo::test::writeArchive(plan);
}

// Opening and closing the archive file itself: header, key and directory block.
void BM_OpenArchiveFile(benchmark::State& state) {
  orvo::test::GameDir dir;
  dir.write("data.ovda", manyFiles(static_cast<int>(state.range(0))).bytes);
  const std::u16string path = orvo::platform::utf8ToUtf16(dir.file("data.ovda"));
  for (auto _ : state) {
    orvo::archive::ArchiveState archive;
    if (orvo::archive::OpenArchiveFile(archive, path) != 0) {
      state.SkipWithError("the archive did not open");
      return;
    }
    orvo::archive::CloseArchive(archive);
  }
}

BENCHMARK(BM_OpenArchiveFile)->Arg(4)->Arg(5)->Arg(6)->ArgNames({"version"})->Unit(benchmark::kMicrosecond);

// Opening and closing an image in memory, which unscrambles it in place and
// back, as the kit does with its shaders.
void BM_OpenArchiveMemory(benchmark::State& state) {
  std::string image = manyFiles(static_cast<int>(state.range(0))).bytes;
  for (auto _ : state) {
    orvo::archive::ArchiveState archive;
    if (orvo::archive::OpenArchiveMemory(archive, image.data(), image.size()) != 0) {
      state.SkipWithError("the image did not open");
      return;
    }
    orvo::archive::CloseAndClearArchive(archive);
  }
}

BENCHMARK(BM_OpenArchiveMemory)->Arg(4)->Arg(5)->Arg(6)->ArgNames({"version"})->Unit(benchmark::kMicrosecond);

}  // namespace
