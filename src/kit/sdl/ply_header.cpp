#include "kit/sdl/ply_header.h"

#include <cstring>
#include <sstream>
#include <string>

namespace orvo::sdl {
namespace {

// Bytes a property of this type takes in a binary file; 0 for a name that
// is no type.
std::uint64_t binaryBytes(const std::string& type) {
  for (const char* t : {"char", "uchar", "int8", "uint8"}) {
    if (type == t) return 1;
  }
  for (const char* t : {"short", "ushort", "int16", "uint16"}) {
    if (type == t) return 2;
  }
  for (const char* t : {"int", "uint", "int32", "uint32", "float", "float32"}) {
    if (type == t) return 4;
  }
  return type == "double" || type == "float64" ? 8 : 0;
}

}  // namespace

bool looksLikePly(const std::uint8_t* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, "ply", 3) == 0 && (bytes[3] == '\n' || bytes[3] == '\r');
}

bool plyCountsFit(const std::uint8_t* bytes, std::size_t size, std::uint64_t fileSize) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::istringstream header(text);
  header.imbue(std::locale::classic());
  bool binary = false;
  // Bytes the elements need at least: an ASCII property takes a digit and
  // a separator; a list, its count; every element at least one byte.
  std::uint64_t needed = 0, count = 0, elementBytes = 0;
  const auto closeElement = [&] {
    const std::uint64_t each = elementBytes > 0 ? elementBytes : 1;
    if (count > (fileSize + 1) / each) return false;  // also keeps the sum below from overflowing
    needed += count * each;
    return true;
  };
  std::string line;
  while (std::getline(header, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "format") {
      std::string kind;
      words >> kind;
      binary = kind != "ascii";
    } else if (keyword == "element") {
      if (!closeElement()) return false;
      std::string name;
      count = 0;
      elementBytes = 0;
      if (!(words >> name >> count)) return false;
    } else if (keyword == "property") {
      std::string type;
      words >> type;
      if (type == "list") words >> type;  // the count's type
      const std::uint64_t bytesOfType = binaryBytes(type);
      elementBytes += binary ? (bytesOfType > 0 ? bytesOfType : 1) : 2;
    } else if (keyword == "end_header") {
      if (!closeElement()) return false;
      const std::streamoff at = header.tellg();
      const std::uint64_t headerEnd = at < 0 ? size : static_cast<std::uint64_t>(at);
      return headerEnd <= fileSize && needed <= fileSize - headerEnd + 1;
    }
  }
  return false;
}

}  // namespace orvo::sdl
