/*
 * Gives Assimp read-only streams over files opened through the file access table. Open refuses
 * write, append and update modes, then wraps the opened TableFile in a TableStream, which turns
 * Assimp's element counts into byte counts and back. Close deletes whatever Open returned.
 */
#include "kit/sdl/model_files.h"

#include <assimp/IOStream.hpp>

#include <cstdint>
#include <memory>
#include <new>

#include "kit/sdl/table_file.h"

namespace orvo::sdl {
namespace {

class TableStream final : public Assimp::IOStream {
 public:
  explicit TableStream(std::unique_ptr<TableFile> file) : file_(std::move(file)) {}

  size_t Read(void* buffer, size_t size, size_t count) override {
    if (size == 0 || count == 0) return 0;
    // Caps count so that size * count cannot overflow: with size 8 a huge count asks for at most
    // SIZE_MAX / 8 elements.
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    // A partial element at the end is not counted: 10 bytes read with size 4 return 2.
    return file_->read(buffer, size * count) / size;
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    // SET, CUR and any other origin become 0, 1 and 2.
    const int from = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? 1 : 2;
    // Assimp passes backward moves as wrapped-around sizes.
    return file_->seek(static_cast<std::int64_t>(offset), from) ? aiReturn_SUCCESS : aiReturn_FAILURE;
  }
  size_t Tell() const override {
    const std::int64_t position = file_->tell();
    // A negative position, like a negative size below, is reported as 0.
    return position < 0 ? 0 : static_cast<size_t>(position);
  }
  size_t FileSize() const override {
    const std::int64_t size = file_->size();
    return size < 0 ? 0 : static_cast<size_t>(size);
  }
  void Flush() override {}

 private:
  std::unique_ptr<TableFile> file_;
};

}  // namespace

// The file is opened only to learn that it exists, then dropped at once.
bool TableFileSystem::Exists(const char* name) const { return name && TableFile::open(name) != nullptr; }

Assimp::IOStream* TableFileSystem::Open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  for (const char* m = mode; *m; ++m) {
    if (*m == 'w' || *m == 'a' || *m == '+') return nullptr;
  }
  std::unique_ptr<TableFile> file = TableFile::open(name);
  if (!file) return nullptr;
  // A failed allocation returns null, as a missing file does.
  return new (std::nothrow) TableStream(std::move(file));
}

void TableFileSystem::Close(Assimp::IOStream* stream) { delete stream; }

}  // namespace orvo::sdl
