#pragma once
// The model reader's view of the files a model names (the model itself,
// material files, further parts, buffers, textures): the reader opens no
// file itself but asks the game for each one, which serves it through the
// file access table, so an archive serves a model whole. A file comes over
// whole and is kept for the rest of the model's read, since importers open
// the same file several times.
#include <assimp/IOSystem.hpp>

#include <map>
#include <memory>
#include <string>

#include "kit/model_wire/reader_channel.h"

namespace orvo::sdl {

class GameFileSystem final : public Assimp::IOSystem {
 public:
  explicit GameFileSystem(model_wire::ReaderChannel& game) : game_(game) {}

  bool Exists(const char* name) const override;
  // Games name their files the Windows way; the table takes '\' and '/'.
  char getOsSeparator() const override { return '\\'; }
  Assimp::IOStream* Open(const char* name, const char* mode) override;
  void Close(Assimp::IOStream* stream) override;

  // The bytes of a file, asked of the game once; null when it has no such file.
  std::shared_ptr<const std::string> fetch(const std::string& name) const;
  // Takes the game's file or no-file message for `name` that it sent unasked.
  void receive(const std::string& name) const;

 private:
  model_wire::ReaderChannel& game_;
  mutable std::map<std::string, std::shared_ptr<const std::string>> files_;
};

}  // namespace orvo::sdl
