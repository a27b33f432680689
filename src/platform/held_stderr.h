#pragma once
// Holds back what is written to the process's standard error (file
// descriptor 2, so libraries' own prints too) while a noisy library call
// runs, until the caller knows whether it is worth showing.
//
// Meant for short spans on the main thread: whatever another thread writes
// to standard error meanwhile is held as well.
namespace orvo::platform {

class HeldStderr {
 public:
  // Starts holding. When no holding place can be had, nothing is held and
  // writes go through as usual.
  HeldStderr();
  // Shows what was held unless drop() came first.
  ~HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  // Ends the holding and writes what was held to standard error.
  void release();
  // Ends the holding and forgets what was held.
  void drop();

 private:
  void end(bool show);

  int savedStderr_ = -1;  // the real standard error while holding
  int held_ = -1;         // what was written meanwhile
};

}  // namespace orvo::platform
