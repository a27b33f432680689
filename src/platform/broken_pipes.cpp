#include "platform/broken_pipes.h"

#include <signal.h>

namespace orvo::platform {
namespace {

void writeFoundNoReader(int) {}

}  // namespace

// A handler that does nothing rather than SIG_IGN: an ignored signal stays
// ignored across exec, and a program started from here (a sound plugin's
// command, say) should meet its own broken pipes as usual.
void outliveBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = writeFoundNoReader;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace orvo::platform
