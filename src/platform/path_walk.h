#pragma once
// A Windows-style path resolved on the case-sensitive file system one
// component at a time, each step building on the last, so that every prefix
// of a path is known at the cost of the path itself. Once a directory along
// the way is missing nothing below it can exist: the walk then asks the file
// system nothing more and takes every further name as written.
#include <string>
#include <string_view>

#include "platform/directory_listings.h"

namespace orvo::platform {

class PathWalk {
 public:
  // From the root ("/") or, for a relative path, the current directory ("").
  explicit PathWalk(bool fromRoot);

  // Goes down into the directory `name` (UTF-8, no separator), spelled as
  // its parent spells it, or as written when it is missing. "", "." and ".."
  // are taken as written.
  void enter(std::string_view name);

  // How `name` is spelled in the directory reached (see
  // DirectoryListings::spelling); false when it is not there.
  bool find(std::string_view name, std::string& spelled);

  // The directory reached: "" or a Linux path ending in '/'.
  const std::string& directory() const { return resolved_; }

 private:
  DirectoryListings listings_;  // one look for the whole walk
  std::string resolved_;
  bool lost_ = false;
};

}  // namespace orvo::platform
