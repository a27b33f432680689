#pragma once
// Where the picture lies in the window, shared by drawing (the GL viewport)
// and the mouse (window to picture coordinates).
namespace orvo::sdl {

// In window coordinates: at its own size in the top-left corner; stretched
// over the whole window when the game scales to the window; in a full-screen
// window, as large as fits with its proportions kept, centred. A window
// without area shows the picture at its own size.
struct PictureArea {
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};
PictureArea pictureArea(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                        bool scaleToWindow, bool fullScreen);

}  // namespace orvo::sdl
