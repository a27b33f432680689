// Arbitrary scripts through the header pass, the one-time 3D set-up and a
// few frames on the recording kit. Whatever the script: no crash, no hang,
// no access outside a buffer.
//
// Scripts save and load store files and write text files under names they
// choose. Each input runs in a scratch directory of its own, which the
// target enters for the script's run only (so that corpus paths given
// relative to where the fuzzer started keep their meaning), refuses every
// file name that could leave it, and empties afterwards.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run_script.h"
#include "platform/c_locale.h"
#include "support/recording_kit.h"

namespace {

constexpr int kFrames = 3;

// A name that stays in the working directory: relative, no ".." component.
bool confined(const char* path) {
  if (path == nullptr || path[0] == '/' || path[0] == '\0') return false;
  for (const char* p = path; (p = std::strstr(p, "..")) != nullptr; p += 2) {
    const bool startsComponent = p == path || p[-1] == '/';
    const bool endsComponent = p[2] == '\0' || p[2] == '/';
    if (startsComponent && endsComponent) return false;
  }
  return true;
}

// Only the script's own opens are confined: the fuzzer reads its corpus
// through the same functions.
bool gScriptRunning = false;

template <typename Fn>
Fn realFunction(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool refused(bool haveReal, const char* path) {
  if (haveReal && !(gScriptRunning && !confined(path))) return false;
  errno = EACCES;
  return true;
}

using FopenFn = std::FILE* (*)(const char*, const char*);
using OpenFn = int (*)(const char*, int, ...);

std::FILE* confinedFopen(const char* name, const char* path, const char* mode) {
  static FopenFn real = realFunction<FopenFn>(name);
  return refused(real != nullptr, path) ? nullptr : real(path, mode);
}

int confinedOpen(const char* name, const char* path, int flags, mode_t mode) {
  static OpenFn real = realFunction<OpenFn>(name);
  return refused(real != nullptr, path) ? -1 : real(path, flags, mode);
}

mode_t modeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

void emptyScratch() {
  DIR* dir = ::opendir(".");
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      ::unlink(entry->d_name);
    }
  }
  ::closedir(dir);
}

// The line table as the source loader fills it: one slot per line, a line
// longer than a slot goes on in the next ones.
void loadScript(orvo::ScriptLines& script, const uint8_t* data, size_t size) {
  script.count = 0;
  size_t pos = 0;
  while (pos < size && script.count < orvo::kLineSlots) {
    char* slot = script.lines[script.count];
    size_t n = 0;
    while (pos < size && n < orvo::kLineTextMax) {
      char c = static_cast<char>(data[pos++]);
      if (c == '\n') break;
      slot[n++] = c;
    }
    slot[n] = '\0';
    ++script.count;
  }
}

}  // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode) { return confinedFopen("fopen", path, mode); }
extern "C" std::FILE* fopen64(const char* path, const char* mode) { return confinedFopen("fopen64", path, mode); }

extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return confinedOpen("open", path, flags, mode);
}
extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return confinedOpen("open64", path, flags, mode);
}

// Saves end by renaming their temporary file over the file they replace.
extern "C" int rename(const char* from, const char* to) noexcept {
  using RenameFn = int (*)(const char*, const char*);
  static RenameFn real = realFunction<RenameFn>("rename");
  return refused(real != nullptr, from) || refused(real != nullptr, to) ? -1 : real(from, to);
}

char gScratch[] = "/tmp/orvo-script-fuzz-XXXXXX";
int gStartDirectory = -1;  // where the fuzzer was started, as a descriptor

void removeScratch() {
  if (::chdir(gScratch) == 0) emptyScratch();
  if (::fchdir(gStartDirectory) == 0) ::rmdir(gScratch);
}

// Crash and timeout reports are written while a script runs, that is in the
// scratch directory: their prefix is made absolute so that they land where
// the fuzzer was started (or where a relative prefix points from there).
void anchorArtifactPaths(int* argc, char*** argv, const std::string& start) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      const size_t n = std::strlen(flag);
      if (arg.compare(0, n, flag) != 0) continue;
      if (arg.size() > n && arg[n] != '/') arg.insert(n, start + "/");
      prefixGiven = prefixGiven || flag[1] == 'a';
    }
    args.push_back(arg);
  }
  if (!prefixGiven) args.push_back("-artifact_prefix=" + start + "/");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char start[4096];
  gStartDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (gStartDirectory < 0 || !::getcwd(start, sizeof start) || !::mkdtemp(gScratch)) std::abort();
  anchorArtifactPaths(argc, argv, start);
  std::atexit(removeScratch);
  orvo::platform::useCLocaleForNumbers();
  return 0;
}

// One engine for the whole run: allocating its tables afresh for every input
// costs far more than the script's run. Between inputs it is put back into
// the state of a new engine: zeroed tables, every value at its start value.
struct Session {
  orvo::test::RecordingKit kit;
  std::unique_ptr<orvo::Engine> engine = std::make_unique<orvo::Engine>(kit);
  int usedSlots = 0;  // slots that may hold bytes from the last input

  void reset() {
    kit = orvo::test::RecordingKit{};
    orvo::Engine& e = *engine;
    e.script->count = 0;
    std::memset(e.script->lines, 0, static_cast<size_t>(usedSlots) * orvo::kSlotBytes);
    std::memset(e.store.get(), 0, sizeof(orvo::VariableStore));
    std::memset(e.saveStore.get(), 0, sizeof(orvo::VariableStore));
    e.ops = orvo::OperandState{};
    std::memset(e.vs_check, 0, sizeof e.vs_check);
    e.activeLine = 0;
    std::memset(e.warnedLine, 0, sizeof e.warnedLine);
    e.frame = orvo::FrameLoopValues{};
    e.conditions = orvo::ConditionStack{};
    e.edges = orvo::EdgeFlags{};
    e.window = orvo::WindowBlock{};
    e.warningSink = nullptr;
  }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session* session = new Session;
  session->reset();
  orvo::Engine& engine = *session->engine;
  loadScript(*engine.script, data, size);
  session->usedSlots = engine.script->count;
  session->kit.closeAfterFrames = kFrames;
  // Started up front so that frames run with or without a window block.
  session->kit.start();
  if (::chdir(gScratch) != 0) std::abort();
  gScriptRunning = true;
  orvo::runScript(engine);
  gScriptRunning = false;
  emptyScratch();
  if (::fchdir(gStartDirectory) != 0) std::abort();
  return 0;
}
