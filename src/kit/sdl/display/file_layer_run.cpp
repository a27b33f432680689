#include "kit/sdl/display/file_layer_run.h"

#include "kit/file_access.h"

namespace orvo::sdl {

void FileLayerRun::begin() {
  if (started_) return;
  startArchiveLayer();
  restoreDefaultFileAccessTable();
  char16_t directory[kFileDirectoryUnits] = {};
  fileAccessTable().getDir(directory);
  savedDirectory_ = directory;
  started_ = true;
}

void FileLayerRun::end() {
  if (!started_) return;
  // An empty directory is one that did not fit the buffer: nothing to put back.
  if (!savedDirectory_.empty()) fileAccessTable().setDir(savedDirectory_.c_str());
  endArchiveLayer();
  started_ = false;
}

}  // namespace orvo::sdl
