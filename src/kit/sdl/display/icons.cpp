/*
 * Maps an icon number to PNG bytes linked into the program, so the window needs no file to set its
 * icon.
 */
#include "kit/sdl/display/icons.h"

// Written by orvo_embed at build time from resources/icon10x.png.
extern "C" {
extern const unsigned char orvo_icon100[];
extern const unsigned long orvo_icon100_size;
extern const unsigned char orvo_icon101[];
extern const unsigned long orvo_icon101_size;
extern const unsigned char orvo_icon102[];
extern const unsigned long orvo_icon102_size;
}

namespace orvo::sdl {

std::span<const unsigned char> iconPng(int iconId) {
  switch (iconId) {
    case 100: return {orvo_icon100, orvo_icon100_size};
    case 101: return {orvo_icon101, orvo_icon101_size};
    case 102: return {orvo_icon102, orvo_icon102_size};
    // Other numbers give an empty span, which applyIcon reads as no icon.
    default: return {};
  }
}

}  // namespace orvo::sdl
