#include "kit/sdl/sound/quiet_libraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace orvo::sdl {
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reads its log level once, at its first call; a level the
// user chose stays.
void quietOpenAl() { ::setenv("ALSOFT_LOGLEVEL", "0", 0); }

// ALSA's error handler is one per loaded library, and OpenAL Soft loads
// ALSA under this same name: the handler set here is the one it meets. The
// game itself needs no ALSA (OpenAL Soft chooses its backend), so the
// library is reached without a link; it stays loaded, or the handler would
// go with it.
void quietAlsa() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(sayNothing);
}

}  // namespace

void quietSoundLibraries() {
  static const bool quiet = [] {
    quietOpenAl();
    quietAlsa();
    return true;
  }();
  (void)quiet;
}

}  // namespace orvo::sdl
