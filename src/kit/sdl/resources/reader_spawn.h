#pragma once
// The model reader as a process: which program runs it, its environment,
// its start, its limits, its resident memory and its end. The game's side
// of the conversation with it is model_reader_process.h.
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvo::sdl {

// Address space the reader may map beyond its resident limit: the program's
// libraries and stacks. The resident limit is the one watched; this one
// makes a single absurd allocation fail at once instead of page by page.
constexpr std::uint64_t kAddressSpaceMargin = 1ull << 30;

// The reader program beside the game's own, or the game itself (started in
// reader mode) where there is none; the game's environment for it.
std::string readerProgram();
std::vector<std::string> readerEnvironment();
// Starts a reader with `socket` as its descriptor 3, as the leader of a
// process group of its own; -1 when it cannot.
pid_t spawnReader(const std::string& program, int socket, char* const* argv, char* const* envp);
// No core file and, except under AddressSanitizer, a bounded address space.
bool limitReader(pid_t pid, const rlimit& addressSpace);
// Resident bytes of a process, or 0 when it cannot be read.
std::uint64_t residentBytes(pid_t pid);
// Whether the reader has ended (it is not reaped by this).
bool readerEnded(pid_t pid);
// Waits for a reader on its way out (ending it if it lingers), ends every
// process of its group and reaps it; its status.
int reap(pid_t pid);
// What became of a reader that ended by itself, from its status.
std::string endOf(int status);

}  // namespace orvo::sdl
