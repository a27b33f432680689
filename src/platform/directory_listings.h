#pragma once
// How each component of a Windows-style path is spelled on a case-sensitive
// file system. Listings of absolute directories are kept in memory and all
// dropped the moment the kernel reports a change to any of them (inotify), so
// a repeated question costs no directory read and its answer is always the
// one a fresh read would give. Directories on network and user-space file
// systems, whose changes the kernel does not all see, are always read afresh.
#include <string>

namespace orvo::platform {

// One look at the kept listings: while an object lives, its thread holds
// them, and its answers take in every change reported before its first
// question.
// Objects made while another lives on the same thread share its look, so a
// caller that resolves several paths together (every archive a path could
// stand for, then the file itself) applies the reports once.
class DirectoryListings {
 public:
  DirectoryListings();
  ~DirectoryListings();
  DirectoryListings(const DirectoryListings&) = delete;
  DirectoryListings& operator=(const DirectoryListings&) = delete;

  // How `name` is spelled in directory `dir` (empty, or ending in '/'): the
  // name itself when an entry of exactly that name exists, else the first
  // entry in listing order equal to it ignoring ASCII case. False when the
  // directory holds neither (or cannot be listed).
  bool spelling(const std::string& dir, const std::string& name, std::string& found);

  // False when listings cannot be kept (no inotify): every question then
  // goes to the file system.
  bool keepsListings() const;
};

}  // namespace orvo::platform
