// Starting, watching and ending a model reader process.
#include "kit/sdl/resources/reader_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/sdl/model_reader/model_reader.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVO_READER_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_READER_UNDER_ASAN 1
#endif
#endif

extern char** environ;

namespace orvo::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Under AddressSanitizer the reader runs instrumented too. Its faults must
// end it the way they end a plain build (by their signal, without a report
// of Assimp's own mismatched frees), and it needs terabytes of address space.
#ifdef ORVO_READER_UNDER_ASAN
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif
constexpr char kReaderAsanOptions[] =
    "detect_leaks=0:alloc_dealloc_mismatch=0:handle_segv=0:handle_sigbus=0:handle_abort=0:"
    "handle_sigfpe=0:handle_sigill=0:abort_on_error=1";

// The reader's heap takes transparent huge pages where the system offers
// them: Assimp's OBJ reader fills a 16 MiB buffer for every file, and a
// fresh reader would fault in each 4 KiB page of it one by one.
constexpr char kReaderTunables[] = "glibc.malloc.hugetlb=1";

// Where no reader program lies beside the game, the game itself is started
// as its reader: this entry sits beside the start of readers, so every
// program that can start one holds it. glibc hands constructors the
// program's arguments. Nothing before main has run that the reader needs;
// it leaves without running what comes after.
__attribute__((constructor)) void enterReaderMode(int argc, char** argv, char**) {
  if (argc == 2 && argv && argv[1] && std::strcmp(argv[1], kModelReaderArgument) == 0) {
    std::_Exit(runModelReader(kModelReaderSocket));
  }
}

enum class ReaderLook { running, ended, reaped };

// How the reader stands, seen without reaping it: `reaped` when it is no
// child to wait for any more (reaped elsewhere), and its id then names
// nothing of ours.
ReaderLook lookAt(pid_t pid) {
  siginfo_t info{};
  while (::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    if (errno != EINTR) return ReaderLook::reaped;
  }
  return info.si_pid == pid ? ReaderLook::ended : ReaderLook::running;
}

}  // namespace

// The reader's environment: the game's, with the sanitizer's options for
// the reader placed after any the user gave (the later ones win), and the
// user's glibc tunables after the reader's.
std::vector<std::string> readerEnvironment() {
  std::vector<std::string> out;
  std::string asan = "ASAN_OPTIONS=";
  std::string tunables = std::string("GLIBC_TUNABLES=") + kReaderTunables;
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
      asan = std::string(*e) + ":";
    } else if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) == 0) {
      tunables.append(":").append(*e + 15);
    } else {
      out.emplace_back(*e);
    }
  }
  out.push_back(tunables);
  if (kUnderAsan) out.push_back(asan + kReaderAsanOptions);
  return out;
}

// Resident bytes of a process, or 0 when it cannot be read.
std::uint64_t residentBytes(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  unsigned long long size = 0, resident = 0;
  if (got <= 0 || std::sscanf(text, "%llu %llu", &size, &resident) != 2) return 0;
  return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// What became of a reader that ended by itself.
std::string endOf(int status) {
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) return "the model reader ran past its CPU time limit";
  if (WIFSIGNALED(status)) return "the model reader stopped (signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "the model reader stopped (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
  return "the model reader stopped";
}

bool readerEnded(pid_t pid) { return lookAt(pid) != ReaderLook::running; }

// Waits for a reader that is on its way out, ending it if it lingers, then
// ends all it started: its status tells why it ended. The reader is seen
// ended before it is reaped, so that its id still names its group and no
// other process can take it meanwhile.
int reap(pid_t pid) {
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(2);
  ReaderLook look;
  while ((look = lookAt(pid)) == ReaderLook::running && Clock::now() <= giveUp) ::usleep(1000);
  if (look == ReaderLook::reaped) return 0;  // its group id may belong to another by now
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);  // ended or not, the wait below must end
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The reader program beside the game's own, or the game itself (started in
// reader mode) where the game's folder holds none. Only the game's own
// place chooses it.
std::string readerProgram() {
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
  const std::string game(self, length > 0 && length < static_cast<ssize_t>(sizeof self) ? length : 0);
  const std::size_t folderEnd = game.rfind('/');
  if (folderEnd == std::string::npos) return "/proc/self/exe";
  const std::string beside = game.substr(0, folderEnd + 1) + kModelReaderProgram;
  struct stat info {};
  const bool there = ::stat(beside.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(beside.c_str(), X_OK) == 0;
  return there ? beside : "/proc/self/exe";
}

// posix_spawn starts the reader without copying the game's page tables
// (the game maps GL drivers and their buffers) and reports a failed exec.
// The reader gets the socket as its descriptor 3 (a dup2 onto itself clears
// close-on-exec) and none of the descriptors that some library opened
// without close-on-exec; every signal at its default and none blocked, so
// that its CPU limit ends it whatever the game ignores; a process group of
// its own, so that whatever a library inside it starts is ended with it.
// Its stderr goes nowhere: what a failed load prints is the game's one
// line, and a library that dies loudly (an uncaught exception, an
// assertion) would add its own. The reader's message for a file it cannot
// read travels in its reply.
pid_t spawnReader(const std::string& program, int socket, char* const* argv, char* const* envp) {
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&files);
  ::posix_spawnattr_init(&attributes);
  sigset_t all, none;
  ::sigfillset(&all);
  ::sigemptyset(&none);
  pid_t pid = -1;
  const bool arranged = ::posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
                        ::posix_spawn_file_actions_adddup2(&files, socket, kModelReaderSocket) == 0 &&
                        ::posix_spawn_file_actions_addclosefrom_np(&files, kModelReaderSocket + 1) == 0 &&
                        ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                        ::posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
                        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                                    POSIX_SPAWN_SETPGROUP) == 0;
  const bool started = arranged && ::posix_spawn(&pid, program.c_str(), &files, &attributes, argv, envp) == 0;
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&files);
  return started ? pid : -1;
}

// The limits a reader runs under from before its first model: no core
// file, and (except under AddressSanitizer) a bounded address space. The
// reader arranges its own end with the game (see runModelReader).
bool limitReader(pid_t pid, const rlimit& addressSpace) {
  const rlimit noCore{0, 0};
  if (::prlimit(pid, RLIMIT_CORE, &noCore, nullptr) != 0) return false;
  return kUnderAsan || ::prlimit(pid, RLIMIT_AS, &addressSpace, nullptr) == 0;
}

}  // namespace orvo::sdl
