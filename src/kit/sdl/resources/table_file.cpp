/*
 * Opens files through a copy of the file access table and wraps each one in an SDL stream.
 * TableFile holds the table copy and the handle it returned, and its destructor closes that
 * handle. openTableRWops stores a TableFile in the stream's hidden data pointer, and the stream's
 * callbacks reach it through fileOf. rwClose deletes the TableFile and then frees the stream, so
 * the stream owns the file from open to close.
 */
#include "kit/sdl/resources/table_file.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "platform/utf16.h"

namespace orvo::sdl {

std::unique_ptr<TableFile> TableFile::open(std::string_view sjisName) {
  std::u16string path;
  // An empty name, or one that does not convert from Shift-JIS, returns null before the table is
  // called at all.
  if (sjisName.empty() || !platform::textToUtf16(sjisName, platform::kShiftJis, path)) return nullptr;
  const FileAccessTable table = fileAccessTable();
  const std::uint32_t handle = table.open(path.c_str(), 0, 1, 0);
  // The table gives handle 0 on failure, and no TableFile is made for it.
  if (handle == 0) return nullptr;
  return std::unique_ptr<TableFile>(new TableFile(table, handle));
}

TableFile::~TableFile() { table_.close(handle_); }

std::size_t TableFile::read(void* buffer, std::size_t bytes) {
  // The table counts elements in 32 bits: large reads go in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < bytes) {
    // Each call asks for at most 1 GiB, so a 3 GiB request goes as three 1 GiB pieces. A piece
    // that comes back short, zero or negative ends the loop with what was read so far.
    const auto piece = static_cast<std::uint32_t>(std::min(bytes - done, kPiece));
    const std::int64_t got = table_.read(out + done, 1, piece, handle_);
    if (got <= 0) break;
    // got is clamped to piece, so a table that reports more than it was asked for cannot push done
    // past bytes.
    done += static_cast<std::size_t>(std::min<std::int64_t>(got, piece));
    if (static_cast<std::uint32_t>(got) < piece) break;
  }
  return done;
}

bool TableFile::seek(std::int64_t offset, int origin) { return table_.seek(handle_, offset, origin) == 0; }

std::int64_t TableFile::tell() const { return table_.tell(handle_); }

std::int64_t TableFile::size() {
  const std::int64_t position = tell();
  // Origin 2 is the end, so tell after it gives the size; the earlier position is then restored
  // with origin 0.
  if (position < 0 || !seek(0, 2)) return -1;
  const std::int64_t end = tell();
  seek(position, 0);
  return end;
}

namespace {

TableFile* fileOf(SDL_RWops* rw) { return static_cast<TableFile*>(rw->hidden.unknown.data1); }

Sint64 rwSize(SDL_RWops* rw) { return fileOf(rw)->size(); }

Sint64 rwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // SDL's whence becomes the table's origin. Any value other than RW_SEEK_SET or RW_SEEK_CUR
  // counts as the end.
  const int origin = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? 1 : 2;
  if (!fileOf(rw)->seek(offset, origin)) return SDL_SetError("seek refused");
  return fileOf(rw)->tell();
}

size_t rwRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  // Lowers count so that size * count cannot overflow. For size 8 and count SIZE_MAX, count
  // becomes SIZE_MAX / 8.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  // A partial element at the end is read but not counted, as fread does.
  return fileOf(rw)->read(buffer, size * count) / size;
}

size_t rwWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("read-only stream");
  return 0;
}

int rwClose(SDL_RWops* rw) {
  // Deleting the TableFile runs its destructor, which closes the table handle before the stream
  // itself is freed.
  delete fileOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* openTableRWops(std::string_view sjisName) {
  std::unique_ptr<TableFile> file = TableFile::open(sjisName);
  if (!file) return nullptr;
  SDL_RWops* rw = SDL_AllocRW();
  // If the stream cannot be allocated, the unique_ptr still owns the file and closes it on return.
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = rwSize;
  rw->seek = rwSeek;
  rw->read = rwRead;
  rw->write = rwWrite;
  rw->close = rwClose;
  // Ownership leaves the unique_ptr only after every callback is set; rwClose takes it back.
  rw->hidden.unknown.data1 = file.release();
  return rw;
}

}  // namespace orvo::sdl
