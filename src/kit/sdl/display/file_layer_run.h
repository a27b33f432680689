#pragma once
// The archive file layer's run, from the kit's start to its shutdown.
#include <string>

namespace orvo::sdl {

class FileLayerRun {
 public:
  // Opens before the start work as well (the layer initialises itself on
  // the first one); begin() only puts the default table back and remembers
  // the current directory, which end() puts back before it ends the layer.
  void begin();
  void end();

 private:
  bool started_ = false;
  std::u16string savedDirectory_;
};

}  // namespace orvo::sdl
