/*
 * Serves Assimp's file requests from bytes asked of the game over its channel. fetch answers from
 * files_ when the name was asked before; otherwise it sends askFile, and receive stores the reply,
 * or a null entry when the reply is not a file. Open wraps those shared bytes in a HeldFile, a
 * read-only cursor, so opening the same name again sends no second request. Any failed send or
 * receive ends the reader at once.
 */
#include "kit/sdl/model_reader/model_files.h"

#include <assimp/IOStream.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orvo::sdl {
namespace {

using model_wire::MessageKind;

class HeldFile final : public Assimp::IOStream {
 public:
  explicit HeldFile(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t size, size_t count) override {
    if (size == 0 || count == 0 || at_ >= bytes_->size()) return 0;
    // Only whole elements are copied: with 10 bytes left and size 4, 8 are copied and 2 returned,
    // leaving 2 bytes unread.
    const size_t whole = std::min(count, (bytes_->size() - at_) / size);
    std::memcpy(buffer, bytes_->data() + at_, whole * size);
    at_ += whole * size;
    return whole;
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    // Assimp passes backward moves as wrapped-around sizes.
    const size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? at_ : bytes_->size();
    // Unsigned wrap-around turns a backward move into a subtraction: at_ 10 plus SIZE_MAX - 3
    // gives 6.
    const size_t to = base + offset;
    // The end itself is a valid position; anything past it is refused and at_ stays put.
    if (to > bytes_->size()) return aiReturn_FAILURE;
    at_ = to;
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return at_; }
  size_t FileSize() const override { return bytes_->size(); }
  void Flush() override {}

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t at_ = 0;
};

// A reader whose game is gone has no one to read for.
[[noreturn]] void gameIsGone() { std::_Exit(0); }

}  // namespace

// Importers that ask whether a file exists go on to open it: the file comes
// over at the first question.
bool GameFileSystem::Exists(const char* name) const {
  return name && *name && fetch(name) != nullptr;
}

std::shared_ptr<const std::string> GameFileSystem::fetch(const std::string& name) const {
  const auto known = files_.find(name);
  if (known != files_.end()) return known->second;
  if (!game_.send(MessageKind::askFile, name.data(), name.size())) gameIsGone();
  receive(name);
  // receive has just filled this entry; a name the game did not answer with a file stays null and
  // is never asked again.
  return files_[name];
}

void GameFileSystem::receive(const std::string& name) const {
  MessageKind answer{};
  std::uint64_t size = 0;
  if (!game_.receiveHeader(answer, size)) gameIsGone();
  std::shared_ptr<std::string> bytes;
  if (answer == MessageKind::file) {
    bytes = std::make_shared<std::string>();
    if (!game_.receiveBytes(*bytes, size)) gameIsGone();
  }
  // Stored even when null, so a refused name is remembered.
  files_[name] = std::move(bytes);
}

Assimp::IOStream* GameFileSystem::Open(const char* name, const char* mode) {
  if (!name || !*name || !mode) return nullptr;
  for (const char* m = mode; *m; ++m) {
    if (*m == 'w' || *m == 'a' || *m == '+') return nullptr;
  }
  std::shared_ptr<const std::string> bytes = fetch(name);
  return bytes ? new (std::nothrow) HeldFile(std::move(bytes)) : nullptr;
}

void GameFileSystem::Close(Assimp::IOStream* stream) { delete stream; }

}  // namespace orvo::sdl
