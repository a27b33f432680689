#pragma once
// A file that the kit reads for a script, opened through the file access
// table: the archive layer behind the table serves it from an archive along
// its path or from the plain file. Names are Shift-JIS as scripts write them
// ('\' or '/', relative to the current directory unless absolute).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "kit/file_access.h"

struct SDL_RWops;

namespace orvo::sdl {

class TableFile {
 public:
  // Null when the name does not convert or the file does not open.
  static std::unique_ptr<TableFile> open(std::string_view sjisName);
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Bytes read, at most `bytes`; 0 at the end or on failure.
  std::size_t read(void* buffer, std::size_t bytes);
  // origin 0 start, 1 position, 2 end; false when the table refuses it.
  bool seek(std::int64_t offset, int origin);
  // -1 on failure.
  std::int64_t tell() const;
  // The file's size in bytes (the position is kept); -1 when unknown.
  std::int64_t size();

 private:
  TableFile(const FileAccessTable& table, std::uint32_t handle) : table_(table), handle_(handle) {}

  // The table the file was opened through, so that the same operations
  // serve it even if the table in use is replaced meanwhile.
  FileAccessTable table_;
  std::uint32_t handle_;
};

// An SDL stream reading the file; closing the stream closes the file. Null
// when the file does not open.
SDL_RWops* openTableRWops(std::string_view sjisName);

}  // namespace orvo::sdl
