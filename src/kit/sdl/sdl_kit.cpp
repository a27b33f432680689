#include "kit/sdl/sdl_kit.h"

#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

std::unique_ptr<Kit> makeSdlKit() { return std::make_unique<SdlKit>(); }

}  // namespace orvo::sdl
