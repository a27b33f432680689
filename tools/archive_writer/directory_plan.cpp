#include "archive_writer/directory_plan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "archive/archive_format.h"
#include "platform/codepage.h"

namespace orvo::tools {
namespace {

bool readWhole(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool planChildren(const std::filesystem::path& folder, std::vector<ArchiveItem>& items, std::string& error) {
  std::error_code failure;
  std::filesystem::directory_iterator it(folder, failure);
  if (failure) {
    error = folder.string() + ": " + failure.message();
    return false;
  }
  for (const std::filesystem::directory_entry& entry : it) {
    ArchiveItem item;
    if (!platform::convertText(entry.path().filename().string(), platform::kUtf8, platform::kShiftJis,
                               item.name)) {
      error = entry.path().string() + ": the name has no Shift-JIS form";
      return false;
    }
    if (entry.is_directory()) {
      item.directory = true;
      if (!planChildren(entry.path(), item.children, error)) return false;
    } else if (entry.is_regular_file()) {
      item.pack = true;
      if (!readWhole(entry.path(), item.content)) {
        error = entry.path().string() + ": cannot be read";
        return false;
      }
    } else {
      continue;  // sockets, pipes and devices hold no asset
    }
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(),
            [](const ArchiveItem& a, const ArchiveItem& b) { return a.name < b.name; });
  return true;
}

}  // namespace

bool planDirectory(const std::filesystem::path& root, ArchivePlan& plan, std::string& error) {
  plan = ArchivePlan{};
  archive::MakeArchiveKey(nullptr, plan.key);
  return planChildren(root, plan.root, error);
}

}  // namespace orvo::tools
