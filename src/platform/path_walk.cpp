/*
 * Each enter appends one component and a '/' to the prefix, and that prefix is the directory find
 * looks in.
 */
#include "platform/path_walk.h"

namespace orvo::platform {

PathWalk::PathWalk(bool fromRoot) : resolved_(fromRoot ? "/" : "") {}

void PathWalk::enter(std::string_view name) {
  std::string spelled;
  if (name.empty() || name == "." || name == "..") {
    resolved_ += name;
  } else if (find(name, spelled)) {
    resolved_ += spelled;
  } else {
    lost_ = true;
    resolved_ += name;
  }
  resolved_ += '/';
}

bool PathWalk::find(std::string_view name, std::string& spelled) {
  // Once lost, the listings are not consulted, because nothing below a missing directory can
  // exist.
  return !lost_ && listings_.spelling(resolved_, std::string(name), spelled);
}

}  // namespace orvo::platform
