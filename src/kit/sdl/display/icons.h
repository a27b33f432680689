#pragma once
// The window icons 100, 101 and 102, built into the program as PNG files.
#include <cstddef>
#include <span>

namespace orvo::sdl {

// The PNG bytes of an icon; empty for a number without an icon.
std::span<const unsigned char> iconPng(int iconId);

}  // namespace orvo::sdl
