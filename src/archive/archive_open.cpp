// Opening and closing an archive. An archive file and an image in memory are
// opened by the same code: the key, the header and the directory block are
// read out of the state's source, and nothing the source holds is changed.
#include <new>

#include "archive/archive_bytes.h"
#include "archive/archive_format.h"
#include "platform/plain_file.h"

namespace orvo::archive {
namespace {

// Leaves in `state.key` the key that reveals the magic in the first four
// bytes (the default one, else the alternate one) and those bytes in `raw`.
bool findKey(ArchiveState& state, std::uint8_t* raw) {
  MakeArchiveKey(nullptr, state.key);
  if (!state.readUnscrambled(raw, 4, 0, state.key, 0)) return false;
  if (ReadU16(raw) == kArchiveMagic) return true;
  state.key = AlternateArchiveKey();
  return state.readUnscrambled(raw, 4, 0, state.key, 0) && ReadU16(raw) == kArchiveMagic;
}

bool readHeader(ArchiveState& state) {
  std::uint8_t raw[kWideArchiveHeaderSize] = {};
  if (!findKey(state, raw)) return false;
  const std::uint16_t version = ReadU16(raw + 2);
  if (version > 6) return false;
  const std::size_t headerSize = ArchiveHeaderSize(version);
  if (!state.readUnscrambled(raw + 4, headerSize - 4, 4, state.key, 4)) return false;
  ParseArchiveHeader(raw, headerSize, state.header);
  state.narrowLayout = version < 6 ? 1 : 0;
  state.codePage = ChooseArchiveCodePage(state.header);
  return true;
}

// The block is read whole into memory of the state's own.
bool readDirectoryBlock(ArchiveState& state) {
  const ArchiveHeader& h = state.header;
  if (!FitsWithin(h.blockOffset, h.blockSize, state.size)) return false;
  state.ownedBlock.reset(new (std::nothrow) std::uint8_t[h.blockSize ? h.blockSize : 1]);
  if (!state.ownedBlock) return false;
  state.directoryBlock = state.ownedBlock.get();
  const std::uint64_t blockKey = h.version <= 4 ? h.blockOffset : 0;
  return state.readUnscrambled(state.directoryBlock, h.blockSize, h.blockOffset, state.key, blockKey);
}

}  // namespace

int OpenArchiveSource(ArchiveState& state) {
  if (readHeader(state) && readDirectoryBlock(state) && SetArchiveTables(state)) return 0;
  CloseArchive(state);
  return -1;
}

int OpenArchiveFile(ArchiveState& state, std::u16string_view path) {
  if (state.isOpen()) return -1;
  state.header = ArchiveHeader{};
  const std::u16string terminated(path);
  state.fileHandle = platform::plainOpen(terminated.c_str(), 0, 1, 0);
  if (!state.fileHandle) return -1;
  state.size = platform::plainSize(state.fileHandle);
  return OpenArchiveSource(state);
}

int CloseArchive(ArchiveState& state) {
  if (!state.isOpen()) return 0;
  state.release(state.key);
  ClearArchiveState(state);
  return 0;
}

int ClearArchiveState(ArchiveState& state) {
  static_cast<ArchiveSource&>(state) = ArchiveSource{};
  state.narrowLayout = 0;
  state.header = ArchiveHeader{};
  state.codePage = 0;
  state.directoryBlock = nullptr;
  state.fileTable = state.directoryTable = state.currentDirectory = 0;
  state.key = ArchiveKey{};
  return 0;
}

}  // namespace orvo::archive
