#pragma once
// How a model's texture names are taken, both where the reader names them
// and where the game looks them up: relative to the model's folder, and an
// absolute name, brought from the machine the model was made on, also by
// its file name beside the model.
#include <string>

namespace orvo::sdl {

// The folder part of a name, with its separator; empty when there is none.
inline std::string folderOf(const std::string& name) {
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

inline std::string baseName(const std::string& name) {
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

inline bool isAbsolute(const std::string& name) {
  return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() >= 2 && name[1] == ':');
}

}  // namespace orvo::sdl
