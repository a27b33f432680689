#include "archive_writer/directory_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "archive/archive_format.h"
#include "platform/codepage.h"

namespace orvo::tools {
namespace {

namespace fs = std::filesystem;

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

FileId idOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// The walk through the tree. A folder is known by its identity, not by its
// name, so that a link back to a folder on the way down is seen whatever
// path it takes.
struct Walk {
  std::vector<std::pair<FileId, fs::path>> folders;  // from the root down to the one planned now
  bool hasOutput = false;
  FileId output{};
  std::vector<std::string> lines;
  std::string error;
};

bool readWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

const fs::path* folderOnTheWay(const Walk& walk, const FileId& id) {
  for (const auto& [folder, path] : walk.folders) {
    if (folder == id) return &path;
  }
  return nullptr;
}

bool planChildren(const fs::path& folder, std::vector<ArchiveItem>& items, Walk& walk);

// Adds the entry at `path` to `items`, or leaves it out. False when the
// tree cannot be planned.
bool planEntry(const fs::path& path, std::vector<ArchiveItem>& items, Walk& walk) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // a link to nothing holds no asset
    if (errno != ELOOP) {
      walk.error = path.string() + ": " + std::strerror(errno);
      return false;
    }
    walk.lines.push_back(path.string() + ": left out: the link leads to itself");
    return true;
  }
  const FileId id = idOf(st);
  if (walk.hasOutput && id == walk.output) return true;
  if (S_ISDIR(st.st_mode)) {
    if (const fs::path* holder = folderOnTheWay(walk, id)) {
      walk.lines.push_back(path.string() + ": left out: the link leads back to " + holder->string() +
                           ", which holds it");
      return true;
    }
  }
  ArchiveItem item;
  if (!platform::convertText(path.filename().string(), platform::kUtf8, platform::kShiftJis, item.name)) {
    walk.error = path.string() + ": the name has no Shift-JIS form";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    item.directory = true;
    walk.folders.emplace_back(id, path);
    const bool planned = planChildren(path, item.children, walk);
    walk.folders.pop_back();
    if (!planned) return false;
  } else if (S_ISREG(st.st_mode)) {
    item.pack = true;
    if (!readWhole(path, item.content)) {
      walk.error = path.string() + ": cannot be read";
      return false;
    }
  } else {
    return true;  // sockets, pipes and devices hold no asset
  }
  items.push_back(std::move(item));
  return true;
}

bool planChildren(const fs::path& folder, std::vector<ArchiveItem>& items, Walk& walk) {
  std::error_code failure;
  for (fs::directory_iterator it(folder, failure); !failure && it != fs::directory_iterator();
       it.increment(failure)) {
    if (!planEntry(it->path(), items, walk)) return false;
  }
  if (failure) {
    walk.error = folder.string() + ": " + failure.message();
    return false;
  }
  std::sort(items.begin(), items.end(),
            [](const ArchiveItem& a, const ArchiveItem& b) { return a.name < b.name; });
  return true;
}

}  // namespace

bool planDirectory(const fs::path& root, ArchivePlan& plan, std::string& error, PlanSkips* skips) {
  plan = ArchivePlan{};
  archive::MakeArchiveKey(nullptr, plan.key);
  Walk walk;
  struct stat st;
  if (::stat(root.c_str(), &st) == 0) walk.folders.emplace_back(idOf(st), root);
  if (skips && !skips->output.empty() && ::stat(skips->output.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    walk.hasOutput = true;
    walk.output = idOf(st);
  }
  const bool planned = planChildren(root, plan.root, walk);
  if (skips) skips->lines = std::move(walk.lines);
  error = std::move(walk.error);
  return planned;
}

}  // namespace orvo::tools
