#pragma once
// Scripts name keys by DirectInput scan code; SDL reports keys by its own
// scancodes, which stand for a key's place on the keyboard.
#include <SDL_scancode.h>

namespace orvo::sdl {

// The SDL scancode of the key that a DirectInput scan code names;
// SDL_SCANCODE_UNKNOWN for a code without a key and for any code outside
// 0..255.
SDL_Scancode scancodeOfDirectInput(int scanCode);

}  // namespace orvo::sdl
