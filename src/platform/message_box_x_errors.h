#pragma once
// While a box is up, an X error is no reason to end the game. Xlib's own
// handler ends the process on any error, and SDL hands errors on to it; a
// box makes and drops a window of its own (and on a game that has closed its
// window, a whole connection) while the player's input and other clients
// come and go, so a request that reaches the server after its window is gone
// must cost nothing.
namespace orvo::platform {

// Ignores X errors for as long as it lives, then puts back the handler that
// was there before. Made before the box starts SDL's video, so that SDL,
// which takes the handler it finds as the one to fall back to, falls back to
// this one while it closes its connections.
class BoxXErrors {
 public:
  BoxXErrors();
  ~BoxXErrors();
  BoxXErrors(const BoxXErrors&) = delete;
  BoxXErrors& operator=(const BoxXErrors&) = delete;

 private:
  // Xlib's handler type, kept out of this header with Xlib's macros.
  using OpaqueHandler = void (*)();
  OpaqueHandler previous_;
};

}  // namespace orvo::platform
