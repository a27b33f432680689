#include "kit/sdl/model_reader/x_inflate.h"

#include <zlib.h>

#include <algorithm>

namespace orvo::sdl {
namespace {

// The framing as the reader walks it: after the header, six bytes it does
// not use; then blocks, each a 16-bit length, the magic "CK" and that many
// bytes of raw deflate data that inflate to at most kBlockBytes, with the
// block before as their dictionary.
constexpr std::size_t kFirstBlock = 16 + 6;
constexpr std::size_t kBlockBytes = 32786;

// The reader reserves kBlockBytes for every block before it inflates one, in
// a 32-bit sum: a file of tiny blocks would have it reserve gigabytes, or
// wrap the sum and overrun what it reserved. No model of a game comes near
// this many inflated bytes.
constexpr std::size_t kMostBlocks = (256u << 20) / kBlockBytes;

unsigned blockLength(const std::uint8_t* at) { return at[0] | at[1] << 8; }

// Counts the blocks; false where the reader refuses the framing.
bool countBlocks(const std::uint8_t* bytes, std::size_t size, std::size_t& blocks) {
  blocks = 0;
  for (std::size_t at = kFirstBlock; at + 3 < size; ++blocks) {
    const unsigned length = blockLength(bytes + at);
    if (length > kBlockBytes || bytes[at + 2] != 'C' || bytes[at + 3] != 'K') return false;
    at += 4 + length;
  }
  return true;
}

class RawInflater {
 public:
  RawInflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
  ~RawInflater() {
    if (ready_) inflateEnd(&stream_);
  }
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  // Inflates one block to the end of `body`; false where the reader fails.
  bool block(const std::uint8_t* in, std::size_t length, std::vector<std::uint8_t>& body) {
    if (!ready_) return false;
    const std::size_t start = body.size();
    body.resize(start + kBlockBytes);
    stream_.next_in = const_cast<Bytef*>(in);
    stream_.avail_in = static_cast<uInt>(length);
    stream_.next_out = body.data() + start;
    stream_.avail_out = static_cast<uInt>(kBlockBytes);
    const int result = inflate(&stream_, Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) return false;
    const std::size_t produced = kBlockBytes - stream_.avail_out;
    body.resize(start + produced);
    return inflateReset(&stream_) == Z_OK &&
           inflateSetDictionary(&stream_, body.data() + start, static_cast<uInt>(produced)) == Z_OK;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

XInflate inflateXBody(const std::uint8_t* bytes, std::size_t size,
                      std::vector<std::uint8_t>& body) {
  body.clear();
  std::size_t blocks = 0;
  if (!countBlocks(bytes, size, blocks)) return XInflate::broken;
  if (blocks > kMostBlocks) return XInflate::tooLarge;
  RawInflater inflater;
  for (std::size_t at = kFirstBlock; at + 3 < size;) {
    const std::size_t length = blockLength(bytes + at);
    at += 4;
    // The reader lets the last block claim two bytes past the end (the
    // length field of a next block that is not there); they are never data.
    if (at + length > size + 2) return XInflate::broken;
    if (!inflater.block(bytes + at, std::min(length, size - at), body)) return XInflate::broken;
    at += length;
  }
  return XInflate::done;
}

}  // namespace orvo::sdl
