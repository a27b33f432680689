#pragma once
// A game directory in a fresh temporary folder, and a headless run of the
// built orvorun in it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvo::test {

// A store file is the raw image of a variable store: numbers first.
constexpr size_t kStoreSize = 2'662'152;

// Element `element` of numeric variable `variable` (1-based) in a store
// file's bytes.
double storedNumber(const std::string& store, int variable, int element = 0);

// Element `element` of text variable `variable` (1-based), up to its NUL.
std::string storedText(const std::string& store, int variable, int element = 0);

struct RunResult {
  int exitCode = -1;      // as the shell sees it (0..255), or -1 when killed
  std::string stderrText;  // UTF-8
};

class GameDir {
 public:
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  void write(std::string_view name, std::string_view bytes) const;
  // Writes UTF-8 text as Shift-JIS bytes.
  void writeSjis(std::string_view name, std::string_view utf8) const;
  bool exists(std::string_view name) const;
  std::string read(std::string_view name) const;

  // Runs the program headless here (offscreen video, null audio). A run that
  // hangs is killed after `timeoutSeconds`, stretched by hangGuardSeconds: a
  // guard against a hang, never a judgement of speed.
  RunResult run(const std::string& program, int timeoutSeconds = 60) const;
  // The same with some of the environment set otherwise (name, value).
  RunResult run(const std::string& program,
                const std::vector<std::pair<std::string, std::string>>& environment,
                int timeoutSeconds = 60) const;

 private:
  std::string path_;
};

}  // namespace orvo::test
