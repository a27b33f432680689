#include "platform/directory_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace orvo::platform {
namespace {

// Bounds on what is kept; past them everything is dropped and listed afresh.
constexpr std::size_t kMaxDirectories = 1024;
constexpr std::size_t kMaxNames = 1 << 20;

// Every change to the names in a directory, or to the directory itself.
constexpr std::uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

std::string foldCase(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

// File systems that other machines or user-space servers change too: the
// kernel reports only the changes made through it, so nothing there is kept.
bool changedElsewhere(int dirFd) {
  constexpr unsigned long kShared[] = {
      0x6969,      // NFS
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x517B,      // SMB
      0x65735546,  // FUSE
      0x01021997,  // 9P
      0x00C36400,  // Ceph
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x01161970,  // GFS2
      0x7461636F,  // OCFS2
      0x47504653,  // GPFS
      0x0BD00BD0,  // Lustre
  };
  struct statfs fs;
  if (::fstatfs(dirFd, &fs) != 0) return true;
  for (unsigned long type : kShared) {
    if (static_cast<unsigned long>(fs.f_type) == type) return true;
  }
  return false;
}

struct Listing {
  // Every entry, and whether it is a directory itself (not a link to one).
  std::unordered_map<std::string, bool> isDirectory;
  // Each case-folded name with the first entry in listing order that has it.
  std::unordered_map<std::string, std::string> firstByFolded;
};

// The listings kept. A directory is kept only when it is "/" or a real
// subdirectory (no link, no "." or "..") of a kept directory: every
// directory above a kept one is then watched too, so renaming, removing or
// replacing any of them is reported.
struct ListingCache {
  std::mutex mutex;
  int notifier = -1;
  bool noNotifier = false;
  std::unordered_map<std::string, Listing> listings;
  // Directories that could not be kept (unreadable, too large): asked on
  // disk, and not listed again each time.
  std::unordered_set<std::string> refused;
  std::size_t names = 0;

  void forget() {
    if (notifier >= 0) ::close(notifier);  // closing removes every watch
    notifier = -1;
    listings.clear();
    refused.clear();
    names = 0;
  }

  // Any report at all means some kept listing may be out of date.
  void applyReports() {
    if (notifier < 0) return;
    alignas(inotify_event) char reports[4096];
    ssize_t n;
    do {
      n = ::read(notifier, reports, sizeof reports);
    } while (n < 0 && errno == EINTR);
    if (n > 0 || (n < 0 && errno != EAGAIN)) forget();
  }

  bool keepable(const std::string& dir) const {
    if (dir == "/") return true;
    if (dir.size() < 3 || dir.front() != '/' || dir.back() != '/') return false;
    std::size_t cut = dir.rfind('/', dir.size() - 2);
    std::string name = dir.substr(cut + 1, dir.size() - cut - 2);
    if (name.empty() || name == "." || name == "..") return false;
    auto parent = listings.find(dir.substr(0, cut + 1));
    if (parent == listings.end()) return false;
    auto entry = parent->second.isDirectory.find(name);
    return entry != parent->second.isDirectory.end() && entry->second;
  }

  // Lists `dir` with a watch set first, so no change after the read is missed.
  const Listing* list(const std::string& dir) {
    if (notifier < 0 && !noNotifier) {
      notifier = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      noNotifier = notifier < 0;
    }
    if (notifier < 0) return nullptr;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return nullptr;
    if (changedElsewhere(::dirfd(d)) || ::inotify_add_watch(notifier, dir.c_str(), kWatchedChanges) < 0) {
      ::closedir(d);
      return nullptr;
    }
    Listing listing;
    while (dirent* e = ::readdir(d)) {
      if (names + listing.isDirectory.size() >= kMaxNames) {
        ::closedir(d);
        return nullptr;
      }
      bool isDir = e->d_type == DT_DIR;
      if (e->d_type == DT_UNKNOWN) {
        struct stat st;
        isDir = ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
      }
      listing.isDirectory.emplace(e->d_name, isDir);
      listing.firstByFolded.emplace(foldCase(e->d_name), e->d_name);
    }
    ::closedir(d);
    names += listing.isDirectory.size();
    return &listings.emplace(dir, std::move(listing)).first->second;
  }

  const Listing* find(const std::string& dir) {
    auto it = listings.find(dir);
    if (it != listings.end()) return &it->second;
    if (listings.size() + refused.size() >= kMaxDirectories) forget();
    if (!keepable(dir) || refused.count(dir)) return nullptr;
    const Listing* listing = list(dir);
    if (!listing) refused.insert(dir);
    return listing;
  }
};

ListingCache& cache() {
  static ListingCache* kept = new ListingCache;  // lives to the very end of the process
  return *kept;
}

bool equalsIgnoringAsciiCase(const char* a, const std::string& b) { return foldCase(a) == foldCase(b); }

// The same question answered by the file system directly.
bool spellingFromDisk(const std::string& dir, const std::string& name, std::string& found) {
  struct stat st;
  if (::lstat((dir + name).c_str(), &st) == 0) {
    found = name;
    return true;
  }
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool matched = false;
  while (dirent* e = ::readdir(d)) {
    if (equalsIgnoringAsciiCase(e->d_name, name)) {
      found = e->d_name;
      matched = true;
      break;
    }
  }
  ::closedir(d);
  return matched;
}

// How many looks the thread has open; the first takes the lock. The
// reports are read at the first question of the outermost look, so a look
// that asks nothing (an open the archive lookup cache serves) costs no
// system call.
thread_local int openLooks = 0;
thread_local bool reportsRead = false;

}  // namespace

DirectoryListings::DirectoryListings() {
  if (openLooks++ > 0) return;
  cache().mutex.lock();
  reportsRead = false;
}

DirectoryListings::~DirectoryListings() {
  if (--openLooks == 0) cache().mutex.unlock();
}

bool DirectoryListings::keepsListings() const { return !cache().noNotifier; }

bool DirectoryListings::spelling(const std::string& dir, const std::string& name, std::string& found) {
  if (!reportsRead) {
    cache().applyReports();
    reportsRead = true;
  }
  const Listing* listing = cache().find(dir);
  if (!listing) return spellingFromDisk(dir, name, found);
  if (listing->isDirectory.count(name)) {
    found = name;
    return true;
  }
  auto match = listing->firstByFolded.find(foldCase(name));
  if (match == listing->firstByFolded.end()) return false;
  found = match->second;
  return true;
}

}  // namespace orvo::platform
