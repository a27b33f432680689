#include "kit/sdl/resources/model_reader_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/sdl/model_reader/model_reader.h"
#include "kit/sdl/resources/reader_spawn.h"
#include "kit/sdl/resources/table_file.h"
#include "kit/sdl/resources/unread_model.h"

namespace orvo::sdl {
namespace {

using model_wire::MessageKind;
using Clock = std::chrono::steady_clock;

// Whether bytes wait on the socket now, without waiting for any.
bool bytesWait(int socket) {
  char byte = 0;
  return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

}  // namespace

ModelReaderLimits ModelReaderProcess::defaults() {
  ModelReaderLimits limits;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  const std::uint64_t half = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize / 2 : 0;
  limits.memoryBytes = std::min<std::uint64_t>(2ull << 30, half > 0 ? half : 2ull << 30);
  return limits;
}

void ModelReaderProcess::useLimits(ModelReaderLimits limits) {
  stop();
  if (limits.memoryBytes == 0) limits.memoryBytes = defaults().memoryBytes;
  limits_ = std::move(limits);
}

bool ModelReaderProcess::start() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const std::string program = limits_.program.empty() ? readerProgram() : limits_.program;
  std::string name = kModelReaderProgram;
  std::string argument = kModelReaderArgument;
  char* argv[] = {name.data(), argument.data(), nullptr};
  std::vector<std::string> environment = readerEnvironment();
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = spawnReader(program, ends[1], argv, envp.data());
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    return false;
  }
  pid_ = pid;
  socket_ = ends[0];
  const rlim_t space = static_cast<rlim_t>(limits_.memoryBytes + kAddressSpaceMargin);
  if (limitReader(pid, rlimit{space, space})) return true;
  stop();
  return false;
}

void ModelReaderProcess::stop() {
  if (pid_ < 0) return;
  ::close(socket_);        // a reader waiting for a model sees the end and leaves
  ::kill(-pid_, SIGKILL);  // with anything it started
  reap(pid_);
  pid_ = -1;
  socket_ = -1;
}

bool ModelReaderProcess::serveFile(model_wire::ReaderChannel& reader, const std::string& sjisName) {
  std::unique_ptr<TableFile> file = TableFile::open(sjisName);
  std::int64_t size = file ? file->size() : -1;
  // A file larger than the reader's memory could never be read by it.
  if (size > static_cast<std::int64_t>(limits_.memoryBytes)) size = -1;
  if (size < 0) return reader.sendHeader(MessageKind::noFile, 0);
  std::vector<char> piece(static_cast<std::size_t>(std::min<std::int64_t>(size, 1 << 20)));
  for (std::uint64_t left = static_cast<std::uint64_t>(size);;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
    const std::size_t got = file->read(piece.data(), want);
    // A file that shrank meanwhile is sent as long as it was said to be.
    std::fill(piece.begin() + static_cast<std::ptrdiff_t>(got), piece.begin() + static_cast<std::ptrdiff_t>(want), 0);
    const bool sent = left == static_cast<std::uint64_t>(size)
                          ? reader.sendStart(MessageKind::file, left, piece.data(), want)
                          : reader.sendBytes(piece.data(), want);
    if (!sent) return false;
    left -= want;
    if (left == 0) return true;
  }
}

bool ModelReaderProcess::converse(const std::string& sjisName, std::string& replyBytes, Ending& ending,
                                  bool& taken) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits_.seconds);
  Clock::time_point nextLook = Clock::now();
  model_wire::ReaderChannel reader(socket_, [&](bool idle) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) ending = Ending::time;
    if (ending == Ending::none && now >= nextLook) {
      nextLook = now + std::chrono::milliseconds(10);
      if (residentBytes(pid_) > limits_.memoryBytes) ending = Ending::memory;
    }
    // A process the reader started may hold the socket open after the
    // reader itself ended: the reader's end is watched, not the socket's.
    return ending == Ending::none && !(idle && readerEnded(pid_));
  });
  const std::uint32_t load = ++loads_;
  reader.useLoad(load);
  // The model's own bytes go with the load: one wait on the reader fewer.
  if (!reader.send(MessageKind::load, sjisName.data(), sjisName.size()) || !serveFile(reader, sjisName)) return false;
  for (;;) {
    MessageKind kind{};
    std::uint64_t size = 0;
    std::uint32_t said = 0;
    if (!reader.receiveHeader(kind, size, said)) return false;
    // The reader first says it took the load, then speaks of that load alone.
    const bool takes = kind == MessageKind::taken;
    if (said != load || takes == taken || (takes && size != 0)) {
      ending = Ending::lie;
      return false;
    }
    taken = true;
    if (takes) continue;
    if (kind == MessageKind::reply) return receiveReply(reader, size, replyBytes, ending);
    std::string name;
    if (kind != MessageKind::askFile || size > model_wire::kNameLimit) {
      ending = Ending::lie;
      return false;
    }
    if (!reader.receiveBytes(name, size) || !serveFile(reader, name)) return false;
  }
}

bool ModelReaderProcess::receiveReply(model_wire::ReaderChannel& reader, std::uint64_t size, std::string& replyBytes,
                                      Ending& ending) {
  if (size > model_wire::kReplyLimit) {
    ending = Ending::tooLarge;
    return false;
  }
  if (!reader.receiveBytes(replyBytes, size)) return false;
  // Nothing may follow a reply: it would be taken for the next load's.
  if (bytesWait(socket_)) ending = Ending::lie;
  return ending == Ending::none;
}

void ModelReaderProcess::fail(const std::string& sjisName, Ending ending) {
  const pid_t pid = pid_;
  ::close(socket_);
  pid_ = -1;
  socket_ = -1;
  if (ending != Ending::none) ::kill(-pid, SIGKILL);
  const int status = reap(pid);
  std::string what;
  switch (ending) {
    case Ending::time:
      what = "the model reader ran past its time limit (" + std::to_string(limits_.seconds) + " s)";
      break;
    case Ending::memory:
      what = "the model reader ran past its memory limit (" + std::to_string(limits_.memoryBytes >> 20) + " MiB)";
      break;
    case Ending::lie:
      what = "the model reader's reply does not hold together";
      break;
    case Ending::tooLarge:
      what = "it is larger than " + std::to_string(model_wire::kReplyLimit >> 20) + " MiB once read";
      break;
    case Ending::none:
      what = endOf(status);
      break;
  }
  sayModelUnread(sjisName, what);
}

bool ModelReaderProcess::read(const std::string& sjisName, model_wire::ModelReply& reply) {
  std::string bytes;
  Ending ending = Ending::none;
  // A reader that ends before it took the load was gone before the load
  // came (the system may end an idle reader to free memory): a new one gets
  // the load, once. One that ends after it took the load failed on this model.
  for (int tries = 2;;) {
    if (pid_ < 0 && !start()) {
      sayModelUnread(sjisName, "the model reader does not start");
      return false;
    }
    bool taken = false;
    if (converse(sjisName, bytes, ending, taken)) break;
    if (ending == Ending::none && !taken && --tries > 0) {
      stop();
      continue;
    }
    fail(sjisName, ending);
    return false;
  }
  if (!model_wire::decodeModelReply(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), reply)) {
    fail(sjisName, Ending::lie);
    return false;
  }
  return true;
}

}  // namespace orvo::sdl
