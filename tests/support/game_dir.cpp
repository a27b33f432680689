/*
 * Runs a program in a scratch folder: the constructor makes the folder, write and read move files
 * in and out, and run forks, sends the child's stderr to a hidden file in the folder, waits, then
 * reads and deletes it; the destructor removes the folder with everything in it. The store helpers
 * read variable slots from a store file's bytes by offset.
 */
#include "support/game_dir.h"
#include "support/hang_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace orvo::test {

double storedNumber(const std::string& store, int variable, int element) {
  double value = 0.0;
  // Numbers sit in blocks of 1000 doubles per variable: variable 2, element 3 is at (1*1000+3)*8 =
  // 8024; an offset past the end gives 0.
  size_t offset = ((static_cast<size_t>(variable) - 1) * 1000 + static_cast<size_t>(element)) * sizeof value;
  if (offset + sizeof value <= store.size()) std::memcpy(&value, store.data() + offset, sizeof value);
  return value;
}

std::string storedText(const std::string& store, int variable, int element) {
  // Texts follow 300 variables of numbers; each text variable holds 64 slots of 64 bytes, so
  // variable 1, element 2 starts at 2400000+128.
  constexpr size_t kTextsOffset = 300 * 1000 * sizeof(double);
  size_t offset = kTextsOffset + ((static_cast<size_t>(variable) - 1) * 64 + static_cast<size_t>(element)) * 64;
  if (offset + 64 > store.size()) return {};
  // A text that fills all 64 bytes has no NUL and is taken whole.
  return std::string(store.data() + offset, strnlen(store.data() + offset, 64));
}

GameDir::GameDir() : path_(makeTempDir("orvo-game-")) {}

GameDir::~GameDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void GameDir::write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path p = file(name);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameDir::writeSjis(std::string_view name, std::string_view utf8) const {
  write(name, platform::utf8ToSjis(utf8));
}

bool GameDir::exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

std::string GameDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

RunResult GameDir::run(const std::string& program, int timeoutSeconds) const {
  return run(program, {}, timeoutSeconds);
}

RunResult GameDir::run(const std::string& program,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       int timeoutSeconds) const {
  std::string errPath = path_ + "/.stderr";
  pid_t pid = ::fork();
  if (pid == 0) {
    // Exit code 127 from the child, as a shell gives for a command it cannot run, marks a run that
    // never reached the program.
    if (::chdir(path_.c_str()) != 0) ::_exit(127);
    int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 2);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::alarm(static_cast<unsigned>(hangGuardSeconds(timeoutSeconds)));
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.stderrText = read(".stderr");
  std::filesystem::remove(errPath);
  return r;
}

}  // namespace orvo::test
