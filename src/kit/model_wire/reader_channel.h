#pragma once
// The model reader's conversation with the game: messages over one stream
// socket, each a kind, the load it belongs to and a length followed by that
// many bytes.
//
// game -> reader: load (the model's name), followed at once by file or no
//   file for the model itself, which every read begins with; later, file
//   or no file for each file asked for.
// reader -> game: taken (the load has reached the reader), then file? (a
//   name) as often as it needs, then reply (a ModelReply).
//
// Every message of a load carries that load's number, which the game
// chooses afresh for each: an answer to another load is told apart from
// the answer to this one.
//
// The game waits with a watch: a check that it calls at least every few
// milliseconds while a send or receive waits, told whether the socket was
// idle (not ready for the wait) that time, and that ends the wait by
// returning false (the reader ran out of time or memory, or ended while
// the socket was idle). The reader waits without one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace orvo::model_wire {

enum class MessageKind : std::uint32_t {
  load = 1,
  askFile = 2,
  file = 3,
  noFile = 4,
  reply = 5,
  taken = 6,
};

// The longest file name either side takes.
inline constexpr std::uint64_t kNameLimit = 4096;

class ReaderChannel {
 public:
  using Watch = std::function<bool(bool idle)>;

  // The channel does not own the socket.
  explicit ReaderChannel(int socket, Watch watch = {}) : socket_(socket), watch_(std::move(watch)) {}

  // The load that the messages sent from now on belong to.
  void useLoad(std::uint32_t load) { load_ = load; }

  // False once the other end is gone or the watch ended the wait.
  bool send(MessageKind kind, const void* bytes, std::size_t size);
  bool sendHeader(MessageKind kind, std::uint64_t size);
  // The header of a message of `size` bytes and its first `firstSize` bytes.
  bool sendStart(MessageKind kind, std::uint64_t size, const void* first, std::size_t firstSize);
  bool sendBytes(const void* bytes, std::size_t size);

  bool receiveHeader(MessageKind& kind, std::uint64_t& size);
  bool receiveHeader(MessageKind& kind, std::uint64_t& size, std::uint32_t& load);
  // Takes `size` bytes; the buffer grows with what arrives, never ahead of it.
  bool receiveBytes(std::string& out, std::uint64_t size);
  bool receiveBytes(void* out, std::size_t size);

 private:
  // Waits until the socket is ready for `events`; false when the watch says stop.
  bool waitFor(short events);

  int socket_;
  Watch watch_;
  std::uint32_t load_ = 0;
};

}  // namespace orvo::model_wire
