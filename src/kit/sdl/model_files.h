#pragma once
// Assimp's view of the files a model names (the model itself, material
// files, further parts and textures): every one is opened through the file
// access table, read-only, so that an archive serves a model whole.
#include <assimp/IOSystem.hpp>

namespace orvo::sdl {

class TableFileSystem final : public Assimp::IOSystem {
 public:
  bool Exists(const char* name) const override;
  // Games name their files the Windows way; the table takes '\' and '/'.
  char getOsSeparator() const override { return '\\'; }
  Assimp::IOStream* Open(const char* name, const char* mode) override;
  void Close(Assimp::IOStream* stream) override;
};

}  // namespace orvo::sdl
