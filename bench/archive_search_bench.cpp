// A wildcard search that lists every entry of a 300-entry directory in an
// archive: find first, find next until none is left, find close. Each listed
// name is converted from the archive's code page to UTF-16.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/extension.h"
#include "archive/file_layer.h"
#include "platform/utf16.h"
#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace {

constexpr int kEntries = 300;

void BM_Search300EntryDirectory(benchmark::State& state) {
  orvo::test::GameDir dir;
  orvo::test::ArchivePlan plan;
  plan.version = 5;
  orvo::archive::MakeArchiveKey(nullptr, plan.key);
  std::vector<orvo::test::ArchiveItem> entries;
  for (int i = 0; i < kEntries; ++i) {
    entries.push_back(orvo::test::fileItem("MOTION" + std::to_string(i) + ".VMD", "x"));
  }
  plan.root.push_back(orvo::test::dirItem("SUB", entries));
  dir.write("data.ovda", orvo::test::writeArchive(plan).bytes);
  orvo::archive::StoreArchiveExtension(u"ovda");
  const std::u16string pattern = orvo::platform::utf8ToUtf16(dir.path() + "/data/sub/*");
  int listed = 0;
  for (auto _ : state) {
    orvo::archive::FindInfo info;
    std::intptr_t search = orvo::archive::ArchiveFileFindFirst(pattern.c_str(), &info);
    if (search == -1) {
      state.SkipWithError("the search found nothing");
      return;
    }
    listed = 1;
    while (orvo::archive::ArchiveFileFindNext(search, &info) == 0) ++listed;
    orvo::archive::ArchiveFileFindClose(search);
  }
  state.counters["listed"] = listed;  // ".", ".." and the entries
  orvo::archive::TermArchiveFileLayer();
}

BENCHMARK(BM_Search300EntryDirectory)->Unit(benchmark::kMillisecond);

}  // namespace
