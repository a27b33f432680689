#pragma once
// The sound libraries' own complaints. While they look for a device they
// print to stderr by themselves (ALSA a dozen lines on a machine without a
// sound card), which a player would read as the game's faults; the kit's
// own line says what matters. They are silenced where they speak, so that
// stderr itself is never held back: whatever else is written meanwhile, a
// crashing library's last words or a sanitizer's report, goes out at once.
namespace orvo::sdl {

// Call before the first device opens, while no other thread runs (it may
// set an environment variable); later calls do nothing.
void quietSoundLibraries();

}  // namespace orvo::sdl
