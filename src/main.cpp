// orvorun: packs Orvo scripts into core files and runs them.
#include "engine/startup.h"
#include "kit/sdl/sdl_kit.h"
#include "platform/broken_pipes.h"
#include "platform/c_locale.h"
#include "platform/heap_policy.h"

int main() {
  orvo::platform::outliveBrokenPipes();
  orvo::platform::keepFreedMemoryForReuse();
  orvo::platform::useCLocaleForNumbers();
  auto kit = orvo::sdl::makeSdlKit();
  return orvo::runOrvo(*kit);
}
