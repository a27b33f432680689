#include "kit/model_wire/reader_channel.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace orvo::model_wire {
namespace {

// How often a watched wait looks at its watch.
constexpr int kWatchMilliseconds = 10;

// Bytes that go out in one write with their header, so that the other end
// wakes once for a short message instead of twice.
constexpr std::size_t kJoinedBytes = 64u << 10;

struct Header {
  std::uint32_t kind;
  std::uint32_t load;
  std::uint64_t size;
};

}  // namespace

bool ReaderChannel::waitFor(short events) {
  for (;;) {
    pollfd ready{socket_, events, 0};
    const int got = ::poll(&ready, 1, watch_ ? kWatchMilliseconds : -1);
    if (got < 0 && errno != EINTR) return false;
    if (watch_ && !watch_(got <= 0)) return false;
    if (got > 0) return true;  // readiness, an error or a hang-up: the next call tells which
  }
}

bool ReaderChannel::sendBytes(const void* bytes, std::size_t size) {
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    if (!waitFor(POLLOUT)) return false;
    // MSG_NOSIGNAL: a reader that is gone is an error to report, not a SIGPIPE.
    const ssize_t sent = ::send(socket_, at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReaderChannel::sendHeader(MessageKind kind, std::uint64_t size) { return sendStart(kind, size, nullptr, 0); }

bool ReaderChannel::sendStart(MessageKind kind, std::uint64_t size, const void* first, std::size_t firstSize) {
  const Header header{static_cast<std::uint32_t>(kind), load_, size};
  if (firstSize > kJoinedBytes) return sendBytes(&header, sizeof header) && sendBytes(first, firstSize);
  std::string joined(reinterpret_cast<const char*>(&header), sizeof header);
  if (firstSize > 0) joined.append(static_cast<const char*>(first), firstSize);
  return sendBytes(joined.data(), joined.size());
}

bool ReaderChannel::send(MessageKind kind, const void* bytes, std::size_t size) {
  return sendStart(kind, size, bytes, size);
}

bool ReaderChannel::receiveBytes(void* out, std::size_t size) {
  auto* at = static_cast<char*>(out);
  while (size > 0) {
    if (!waitFor(POLLIN)) return false;
    const ssize_t got = ::recv(socket_, at, size, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;  // the other end is gone
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool ReaderChannel::receiveBytes(std::string& out, std::uint64_t size) {
  constexpr std::size_t kPiece = 1u << 20;
  out.clear();
  while (out.size() < size) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size - out.size()));
    const std::size_t at = out.size();
    out.resize(at + piece);
    if (!receiveBytes(out.data() + at, piece)) return false;
  }
  return true;
}

bool ReaderChannel::receiveHeader(MessageKind& kind, std::uint64_t& size) {
  std::uint32_t load = 0;
  return receiveHeader(kind, size, load);
}

bool ReaderChannel::receiveHeader(MessageKind& kind, std::uint64_t& size, std::uint32_t& load) {
  Header header{};
  if (!receiveBytes(&header, sizeof header)) return false;
  kind = static_cast<MessageKind>(header.kind);
  load = header.load;
  size = header.size;
  return true;
}

}  // namespace orvo::model_wire
