// Arbitrary scripts through the header pass, the one-time 3D set-up and a
// few frames on the recording kit. Whatever the script: no crash, no hang,
// no access outside a buffer.
//
// Scripts save and load store files (and later built-ins write text files)
// under names they choose. The target runs in a scratch directory of its own,
// refuses every file name that could leave it, and empties it after each
// input.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine.h"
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

using FopenFn = std::FILE* (*)(const char*, const char*);

// Only the script's own opens are confined: the fuzzer reads its corpus
// through the same function.
bool gScriptRunning = false;

std::FILE* confinedOpen(const char* path, const char* mode) {
  static FopenFn real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, "fopen"));
  if (real == nullptr || (gScriptRunning && !confined(path))) {
    errno = EACCES;
    return nullptr;
  }
  return real(path, mode);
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

extern "C" std::FILE* fopen(const char* path, const char* mode) {
  return confinedOpen(path, mode);
}
extern "C" std::FILE* fopen64(const char* path, const char* mode) {
  return confinedOpen(path, mode);
}

char gScratch[] = "/tmp/orvo-script-fuzz-XXXXXX";

void removeScratch() {
  emptyScratch();
  if (::chdir("/") == 0) ::rmdir(gScratch);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!::mkdtemp(gScratch) || ::chdir(gScratch) != 0) std::abort();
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
  gScriptRunning = true;
  orvo::runScript(engine);
  gScriptRunning = false;
  emptyScratch();
  return 0;
}
