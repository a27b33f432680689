#pragma once
// Everything that holds objects of the kit's GL context joins one registry,
// so that the kit lets go of them all, in one order, while the context is
// still current, and none is forgotten when an owner is added. Owners make
// their objects again when next used, so a started kit needs no walk. Only
// the kit's own sources include this.
#include <vector>

namespace orvo::sdl {

class GpuResource {
 public:
  // Lets go of every GL object held and of anything recorded for them. With
  // contextCurrent they are deleted; without it there is no context (it is
  // gone, or never came) and their names are only forgotten.
  virtual void releaseGpu(bool contextCurrent) = 0;

 protected:
  ~GpuResource() = default;
};

class GpuResources {
 public:
  // Owners are released in the order they join; each must outlive the
  // registry's walks.
  void join(GpuResource& owner) { owners_.push_back(&owner); }
  void releaseAll(bool contextCurrent) {
    for (GpuResource* owner : owners_) owner->releaseGpu(contextCurrent);
  }

 private:
  std::vector<GpuResource*> owners_;
};

}  // namespace orvo::sdl
