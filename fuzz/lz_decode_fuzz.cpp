// Decodes arbitrary bytes as LZ-packed data, and checks that what the test
// encoder packs decodes to itself. The decoder must never write past
// decodedSize nor read outside the packed bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "archive/lz.h"
#include "archive_writer/archive_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvo::archive::DecodeLz;
  std::int64_t declared = DecodeLz(data, size, nullptr);
  if (declared >= 0 && declared <= (1 << 22)) {
    // An exactly-sized buffer, so that any write past decodedSize is caught.
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[declared ? declared : 1]);
    std::int64_t result = DecodeLz(data, size, out.get());
    if (result != -1 && result != declared) __builtin_trap();
  }

  std::string packed = orvo::tools::encodeLz(std::string_view(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<std::uint8_t[]> round(new std::uint8_t[size ? size : 1]);
  if (DecodeLz(packed.data(), packed.size(), round.get()) != static_cast<std::int64_t>(size)) __builtin_trap();
  if (size && std::memcmp(round.get(), data, size) != 0) __builtin_trap();
  return 0;
}
