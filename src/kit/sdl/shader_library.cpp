#include "kit/sdl/shader_library.h"

#include "archive/archive_format.h"
#include "archive/lz.h"
#include "archive/memory_archive.h"

// Written by orvo_embed at build time from the output of orvo_shader_pack.
extern "C" {
extern const unsigned char orvo_shader_archive[];
extern const unsigned long orvo_shader_archive_size;
}

namespace orvo::sdl {
namespace {

// The archive's names are plain ASCII; the kit asks in code page 1252.
constexpr int kNameCodePage = 1252;

}  // namespace

ShaderLibrary::ShaderLibrary() : state_(std::make_unique<archive::ArchiveState>()) {}

ShaderLibrary::~ShaderLibrary() { close(); }

bool ShaderLibrary::open() {
  if (open_) return true;
  const std::int64_t size = archive::DecodeLz(orvo_shader_archive, orvo_shader_archive_size, nullptr);
  if (size <= 0) return false;
  image_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
  if (archive::DecodeLz(orvo_shader_archive, orvo_shader_archive_size, image_.get()) != size) {
    image_.reset();
    return false;
  }
  archive::ClearArchiveState(*state_);
  if (archive::OpenArchiveMemory(*state_, image_.get(), static_cast<std::uint64_t>(size)) != 0) {
    image_.reset();
    return false;
  }
  imageSize_ = static_cast<std::uint64_t>(size);
  open_ = true;
  return true;
}

void ShaderLibrary::close() {
  if (!open_) return;
  archive::CloseAndClearArchive(*state_);
  image_.reset();
  imageSize_ = 0;
  open_ = false;
}

std::string ShaderLibrary::source(std::string_view fileName) const {
  if (!open_) return {};
  std::uint64_t offset = 0, size = 0;
  if (archive::LocateArchiveEntry(*state_, kNameCodePage, fileName, &offset, &size) != 0) return {};
  // The archive is ours, but an entry must still lie inside the image.
  if (offset > imageSize_ || size > imageSize_ - offset) return {};
  return std::string(reinterpret_cast<const char*>(image_.get() + offset), static_cast<std::size_t>(size));
}

}  // namespace orvo::sdl
