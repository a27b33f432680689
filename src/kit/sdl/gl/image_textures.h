#pragma once
// GL textures of the loaded images. A texture is made on an image's first
// draw while the kit runs and lives until the kit shuts down; after a restart
// the next draw makes it again from the pixels the image record keeps.
#include "kit/sdl/gl/gpu_resources.h"
#include "kit/sdl/resources/images.h"

namespace orvo::sdl {

// The texture of `record` with `sampling` (1 bilinear, otherwise nearest),
// made or re-set as needed; 0 when it cannot be made (an image larger than
// GL textures may be). Needs the kit's context current.
unsigned imageTexture(ImageRecord& record, int sampling);

// The textures of one image table, as one owner of the kit's GL objects.
class ImageTextures final : public GpuResource {
 public:
  explicit ImageTextures(ImageTable& images) : images_(images) {}
  // Deletes every image's texture; the records keep their pixels.
  void releaseGpu(bool contextCurrent) override;

 private:
  ImageTable& images_;
};

}  // namespace orvo::sdl
