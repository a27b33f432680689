/*
 * Lays out an archive from a plan by visiting directories breadth first, giving each one's
 * children consecutive FileEntries and NameTable records, while file contents (LZ-packed when
 * asked and the version allows) are queued as data pieces. The three tables are joined into one
 * block, placed before or after the data as the plan says, and a header records where each lies.
 * Every field is written little-endian by put, with widths set by the version. The header, the
 * block and each file's stored bytes then become key regions and are XORed with the key; scramble
 * repeats that last step on an edited copy.
 */
#include "archive_writer/archive_writer.h"

#include <deque>

namespace orvo::tools {
namespace {

// Writes the low `width` bytes of `value` little-endian at `at`, zero-filling any gap first, so
// entries can be written at offsets reserved earlier; put(s, 0, 0x1234, 2) gives 0x34 then 0x12.
void put(std::string& out, std::uint64_t at, std::uint64_t value, int width) {
  if (out.size() < at + width) out.resize(at + width, '\0');
  for (int i = 0; i < width; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}

// Bytes of the character led by `lead` in a byte-oriented code page; names in
// archives without a known code page are read as Shift-JIS.
std::size_t charLength(std::uint64_t codePage, unsigned char lead) {
  // Stepping over a two-byte character keeps its trail byte from being upper-cased; in the default
  // table, lead 0x82 followed by 'a' skips the 'a'.
  switch (codePage) {
    case 936: case 949: case 950: return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
    case 65001: return 1;  // every byte of a multi-byte character is above 0x7F
    default: return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  }
}

std::string upperName(const std::string& name, std::uint64_t codePage) {
  std::string out = name;
  // Two-byte units: 1200 has the low byte first, 1201 the high byte first; only units with a zero
  // high byte and a lowercase ASCII low byte change, and an odd last byte is left alone.
  if (codePage == 1200 || codePage == 1201) {
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
      std::size_t lo = codePage == 1200 ? i : i + 1;
      std::size_t hi = codePage == 1200 ? i + 1 : i;
      if (out[hi] == 0 && out[lo] >= 'a' && out[lo] <= 'z') out[lo] = static_cast<char>(out[lo] - 32);
    }
    return out;
  }
  for (std::size_t i = 0; i < out.size();) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
    i += charLength(codePage, c);
  }
  return out;
}

struct PendingDirectory {
  const std::vector<ArchiveItem>* items;
  std::uint64_t offset;        // in the DirectoryTable
  std::uint64_t parentOffset;  // all ones for the root
  std::uint64_t selfEntry;     // its FileEntry, all ones for the root
  std::string path;
};

}  // namespace

ArchiveItem fileItem(std::string name, std::string content, bool pack) {
  ArchiveItem item;
  item.name = std::move(name);
  item.content = std::move(content);
  item.pack = pack;
  return item;
}

ArchiveItem dirItem(std::string name, std::vector<ArchiveItem> children) {
  ArchiveItem item;
  item.name = std::move(name);
  item.directory = true;
  item.children = std::move(children);
  return item;
}

void xorWithKey(char* data, std::uint64_t size, std::uint64_t keyPosition, const ArchiveKeyBytes& key) {
  for (std::uint64_t i = 0; i < size; ++i) data[i] = static_cast<char>(data[i] ^ key[(keyPosition + i) % 12]);
}

// Regions that no longer fit inside the copy are skipped, so a truncated copy still gets every
// region that does fit.
std::string WrittenArchive::scramble(const std::string& plainBytes) const {
  std::string out = plainBytes;
  for (const ScrambleRegion& r : regions) {
    if (r.offset + r.size <= out.size()) xorWithKey(out.data() + r.offset, r.size, r.keyPosition, key);
  }
  return out;
}

WrittenArchive writeArchive(const ArchivePlan& plan) {
  const int v = plan.version;
  const bool wide = v >= 6;
  // Version 6 and later use 8-byte fields and 64-byte FileEntries; versions 0 and 1 lack the
  // packed-size field, hence 40 bytes against 44.
  const std::uint64_t fileEntrySize = wide ? 64 : v < 2 ? 40 : 44;
  const std::uint64_t dirEntrySize = wide ? 32 : 16;
  const std::uint64_t allOnes = wide ? ~std::uint64_t{0} : 0xFFFFFFFFu;
  const int field = wide ? 8 : 4;
  // Versions before 4 store no code page, so their names are upper-cased by the same rule as the
  // plan's default.
  const std::uint64_t nameCodePage = v >= 4 ? plan.codePage : 932;

  WrittenArchive w;
  w.key = plan.key;
  // The 4 extra bytes in versions 4 and 5 hold the code page.
  w.headerSize = wide ? 48 : v >= 4 ? 28 : 24;

  // Directories breadth first: each gets its DirectoryEntry offset when it is
  // met, so its parent's FileEntry can point at it.
  std::string names, files, dirs, data;
  struct DataPiece { std::uint64_t dataAddress, dataSize; std::string stored; bool packed; };
  std::vector<DataPiece> pieces;
  std::deque<PendingDirectory> queue;
  // The root's DirectoryEntry takes offset 0 and has no parent or FileEntry, so the next directory
  // starts one entry further on.
  queue.push_back({&plan.root, 0, allOnes, allOnes, ""});
  std::uint64_t nextDirectory = dirEntrySize;
  std::uint64_t dataTotal = 0;
  while (!queue.empty()) {
    PendingDirectory d = queue.front();
    queue.pop_front();
    std::uint64_t first = files.size();
    // A DirectoryEntry is four fields: its own FileEntry, its parent's DirectoryEntry offset, its
    // item count and its first FileEntry offset.
    put(dirs, d.offset, d.selfEntry, field);
    put(dirs, d.offset + field, d.parentOffset, field);
    put(dirs, d.offset + 2 * field, d.items->size(), field);
    put(dirs, d.offset + 3 * field, first, field);
    for (std::size_t i = 0; i < d.items->size(); ++i) {
      const ArchiveItem& item = (*d.items)[i];
      const std::uint64_t at = first + i * fileEntrySize;
      files.resize(at + fileEntrySize, '\0');
      // NameTable record: units, sum, upper-cased copy, stored copy.
      std::uint64_t nameOffset = names.size();
      std::string upper = upperName(item.name, nameCodePage);
      // The name is padded to whole 4-byte units with at least one zero byte: an 8-byte name takes
      // 3 units (12 bytes). The 16-bit sum is over the upper-cased bytes.
      std::uint64_t units = item.name.size() / 4 + 1;
      std::uint32_t sum = 0;
      for (unsigned char b : upper) sum += b;
      put(names, nameOffset, units, 2);
      put(names, nameOffset + 2, sum & 0xFFFF, 2);
      upper.resize(units * 4, '\0');
      std::string stored = item.name;
      stored.resize(units * 4, '\0');
      names += upper;
      names += stored;

      std::uint64_t dataAddress, dataSize = 0, packedSize = allOnes;
      std::string path = d.path.empty() ? item.name : d.path + "\\" + item.name;
      if (item.directory) {
        // A subdirectory's DirectoryEntry offset is reserved now and written when it is dequeued,
        // so offsets follow breadth-first order.
        dataAddress = nextDirectory;
        nextDirectory += dirEntrySize;
        queue.push_back({&item.children, dataAddress, d.offset, at, path});
      } else {
        DataPiece piece;
        // Only version 2 and later have a packed-size field; unpacked files keep it all ones.
        piece.packed = item.pack && v >= 2;
        piece.stored = piece.packed ? encodeLz(item.content) : item.content;
        piece.dataSize = item.content.size();
        // Addresses are relative to the data area and grow in the same order as `pieces`, which is
        // the order the data is joined at the end.
        piece.dataAddress = dataTotal;
        dataTotal += piece.stored.size();
        dataAddress = piece.dataAddress;
        dataSize = piece.dataSize;
        if (piece.packed) packedSize = piece.stored.size();
        // The data offset is filled in once the data area's place is known; entry i and piece i
        // stay paired because both are appended together.
        w.entries.push_back({path, at, nameOffset, 0, piece.stored.size(), dataSize, piece.packed});
        pieces.push_back(std::move(piece));
      }
      std::uint64_t attributes = item.directory ? 0x10 : 0x20;
      put(files, at, nameOffset, field);
      put(files, at + field, attributes, field);
      put(files, at + (wide ? 16 : 8), item.creationTime, 8);
      put(files, at + (wide ? 24 : 16), item.lastWriteTime, 8);  // the access time
      put(files, at + (wide ? 32 : 24), item.lastWriteTime, 8);
      put(files, at + (wide ? 40 : 32), dataAddress, field);
      put(files, at + (wide ? 48 : 36), dataSize, field);
      if (v >= 2) put(files, at + (wide ? 56 : 40), packedSize, field);
    }
  }
  for (const DataPiece& p : pieces) data += p.stored;

  // Table offsets are within this block: names first, then FileTable, then DirectoryTable.
  std::string block = names + files + dirs;
  w.blockSize = block.size();
  w.fileTableOffset = names.size();
  w.directoryTableOffset = names.size() + files.size();
  if (plan.blockFirst) {
    w.blockOffset = w.headerSize;
    w.dataStart = w.headerSize + block.size();
  } else {
    w.dataStart = w.headerSize;
    w.blockOffset = w.headerSize + data.size();
  }
  {
    std::uint64_t address = 0;
    // Turns each piece's relative address into a file offset.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      w.entries[i].dataOffset = w.dataStart + address;
      address += pieces[i].stored.size();
    }
  }

  std::string header;
  put(header, 0, 0x5844, 2);
  put(header, 2, static_cast<std::uint64_t>(v), 2);
  // The block size stays 4 bytes even in the wide header.
  put(header, 4, w.blockSize, 4);
  if (wide) {
    put(header, 8, w.dataStart, 8);
    put(header, 16, w.blockOffset, 8);
    put(header, 24, w.fileTableOffset, 8);
    put(header, 32, w.directoryTableOffset, 8);
    put(header, 40, plan.codePage, 8);
  } else {
    put(header, 8, w.dataStart, 4);
    put(header, 12, w.blockOffset, 4);
    put(header, 16, w.fileTableOffset, 4);
    put(header, 20, w.directoryTableOffset, 4);
    if (v >= 4) put(header, 24, plan.codePage, 4);
  }

  w.plain = header;
  if (plan.blockFirst) {
    w.plain += block;
    w.plain += data;
  } else {
    w.plain += data;
    w.plain += block;
  }
  // The header is keyed from position 0. Up to version 4, the block and each file are keyed from
  // their own file offset; from version 5, the block is keyed from 0 and each file from its
  // unpacked size, so a 100-byte file starts at key byte 100 mod 12 = 4.
  w.regions.push_back({0, w.headerSize, 0});
  w.regions.push_back({w.blockOffset, w.blockSize, v <= 4 ? w.blockOffset : 0});
  for (const WrittenEntry& e : w.entries) {
    w.regions.push_back({e.dataOffset, e.storedSize, v <= 4 ? e.dataOffset : e.dataSize});
  }
  w.bytes = w.scramble(w.plain);
  return w;
}

}  // namespace orvo::tools
