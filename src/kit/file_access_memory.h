#pragma once
// An archive held in memory: the kit's built-in data (its shader sources)
// shipped as an LZ-packed archive image. open() decodes the image and opens
// it with the archive layer's in-memory operations; close() closes and frees
// it. The kit reaches the archive layer only through kit/, so this lives here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvo::archive {
struct ArchiveState;
}

namespace orvo {

class MemoryArchive {
 public:
  MemoryArchive();
  MemoryArchive(const MemoryArchive&) = delete;
  MemoryArchive& operator=(const MemoryArchive&) = delete;
  ~MemoryArchive();

  // false when the packed image does not decode or is no archive.
  bool open(const unsigned char* packedImage, std::size_t packedSize);
  void close();
  bool isOpen() const { return open_; }
  // The bytes of the file `name` (ASCII); empty when closed or missing.
  std::string entry(std::string_view name) const;

 private:
  std::unique_ptr<archive::ArchiveState> state_;
  std::unique_ptr<std::uint8_t[]> image_;
  std::uint64_t imageSize_ = 0;
  bool open_ = false;
};

}  // namespace orvo
