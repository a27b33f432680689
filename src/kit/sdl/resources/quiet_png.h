#pragma once
// A picture that loads prints nothing. libpng reports what it finds odd in
// the chunks that describe a picture (a colour profile known to be wrong,
// a damaged text chunk) on stderr through its default warning handler, and
// SDL2_image gives no way to set another. SDL2_image draws on none of those
// chunks: of the ancillary ones it reads only tRNS. So the PNG decoder is
// handed a stream of the file without them, and has nothing to warn about;
// the chunks that make the picture reach it unchanged, so a picture that
// does not load fails as before, with libpng's error.
struct SDL_RWops;

namespace orvo::sdl {

// A stream of the PNG at `png`'s position without its ancillary chunks but
// tRNS; it reads `png` as it goes, does not close it, and must be closed
// before it. Bytes that are no PNG, or a chunk header that cannot be one,
// pass through unchanged from there; past the end it reads zeros, on which
// the decoder fails at once. Null when no stream can be made.
SDL_RWops* openQuietPng(SDL_RWops* png);

}  // namespace orvo::sdl
