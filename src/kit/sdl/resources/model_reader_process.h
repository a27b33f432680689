#pragma once
// The game's end of the model reader (see model_reader/model_reader.h): the
// reader is started at the first model load and serves every load after
// it; the game serves the files it asks for through the file access table
// and watches its time, its memory and its end. A reader that crashes,
// runs past a limit or sends a reply that does not hold together or does
// not answer the load asked is ended, the load fails with a line on
// stderr, and the next load starts a new one; a reader found gone before it
// took a load is replaced for that load without a word. No reader outlives
// the game: it is ended with the table, together with every process it
// started, and dies with the game's thread that started it.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "kit/model_wire/model_reply.h"
#include "kit/model_wire/reader_channel.h"

namespace orvo::sdl {

struct ModelReaderLimits {
  // The reader program; empty for the one beside the game's own program, or
  // the game itself where there is none. Only tests set it, to a reader
  // that misbehaves on purpose: nothing a script says reaches it.
  std::string program;
  int seconds = 20;                 // wall clock, per model
  std::uint64_t memoryBytes = 0;    // resident memory; 0 for 2 GiB or half the machine's, the smaller
};

class ModelReaderProcess {
 public:
  ModelReaderProcess() = default;
  ~ModelReaderProcess() { stop(); }
  ModelReaderProcess(const ModelReaderProcess&) = delete;
  ModelReaderProcess& operator=(const ModelReaderProcess&) = delete;

  // The reader's reply for one model; false, after a line on stderr naming
  // the model and what became of the reader, when no reply came.
  bool read(const std::string& sjisName, model_wire::ModelReply& reply);

  // Ends the reader, if one runs.
  void stop();

  void useLimits(ModelReaderLimits limits);
  std::uint64_t memoryLimit() const { return limits_.memoryBytes; }

  // The reader's process id, or -1 when none runs.
  pid_t readerId() const { return pid_; }

 private:
  enum class Ending { none, time, memory, lie, tooLarge };

  bool start();
  // `taken` tells whether the reader took the load before the conversation ended.
  bool converse(const std::string& sjisName, std::string& replyBytes, Ending& ending, bool& taken);
  bool receiveReply(model_wire::ReaderChannel& reader, std::uint64_t size, std::string& replyBytes, Ending& ending);
  bool serveFile(model_wire::ReaderChannel& reader, const std::string& sjisName);
  // Ends the reader and names its end in the line on stderr.
  void fail(const std::string& sjisName, Ending ending);

  ModelReaderLimits limits_ = defaults();
  pid_t pid_ = -1;
  int socket_ = -1;
  std::uint32_t loads_ = 0;  // the number of the latest load asked of a reader

  static ModelReaderLimits defaults();
};

}  // namespace orvo::sdl
