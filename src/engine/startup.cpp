#include "engine/startup.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core_file.h"
#include "engine/engine.h"
#include "engine/line_codec.h"
#include "engine/message.h"
#include "engine/run_script.h"
#include "engine/script_source.h"
#include "platform/text_mode.h"

namespace orvo {
namespace {

constexpr const char* kModeFile = "Debug.dbg";
constexpr const char* kSourcePointerFile = "file.f";
constexpr const char* kCoreFile = "OrvoCORE.ovpk";
constexpr std::string_view kFatalCaption = "Orvo致命的エラー";

void applyStartupSettings(Kit& kit) {
  kit.setGraphMode(600, 50, 32, 60);
  kit.setLogFile(0);
  kit.setWindowCaption(kitText("Orvo 起動中...").c_str());
  kit.setWindowIcon(100);
  kit.setArchiveExtension("ovda");
  kit.setWindowed(1);
}

// Every way of ending the run early: the box, the kit's shutdown, the code.
int endRun(Kit& kit, std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon,
           int exitCode) {
  showBox(kit, utf8Text, utf8Caption, icon);
  kit.shutdown();
  return exitCode;
}

int tooManyLines(Kit& kit) {
  return endRun(kit, "スクリプトが10000行を超えています。", kErrorCaption, MessageIcon::Error, -1);
}

// The scan of "%d": blanks, a sign, digits; anything after is ignored. A
// value outside int is clamped, which is never a known mode.
bool scanLeadingInt(const char* text, int& value) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* digits = p + ((*p == '+' || *p == '-') ? 1 : 0);
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  long long v = std::strtoll(p, nullptr, 10);
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

// The source path: the first line of "file.f", at most 255 bytes, without
// its line feed. False when the file cannot be opened.
bool readSourcePath(char (&filename)[256]) {
  platform::TextModeReader reader;
  if (!reader.open(kSourcePointerFile)) return false;
  reader.readLine(filename, sizeof filename);
  if (char* lf = std::strchr(filename, '\n')) *lf = '\0';
  return true;
}

enum class SourceRead { Missing, Loaded, TooLong };

SourceRead readSource(const char* path, ScriptLines& script) {
  platform::TextModeReader source;
  if (path[0] == '\0' || !source.open(path)) return SourceRead::Missing;
  return readScriptLines(source, script) ? SourceRead::Loaded : SourceRead::TooLong;
}

int packMode(Kit& kit, ScriptLines& script) {
  char filename[256] = {};
  if (!readSourcePath(filename)) {
    return endRun(kit, "file.fが見つかりません。", kErrorCaption, MessageIcon::Error, -1);
  }
  switch (readSource(filename, script)) {
    case SourceRead::Missing:
      return endRun(kit, "指定されたファイルが見つかりません。", kErrorCaption, MessageIcon::Error, -1);
    case SourceRead::TooLong:
      return tooManyLines(kit);
    case SourceRead::Loaded:
      break;
  }
  keywordCasePass(script, CaseDirection::UpperToLower);
  if (int line = encodeLines(script)) {
    showLineError(kit, "パッキングすると行が999バイトを超えます。\n", line);
    kit.shutdown();
    return -1;
  }
  // A core file that cannot be written whole leaves the previous one, and
  // the packer says so instead of reporting a completed pack.
  if (!saveCore(kCoreFile, script)) {
    return endRun(kit, "OrvoCORE.ovpkを書き込めませんでした。", kErrorCaption, MessageIcon::Error, -1);
  }
  return endRun(kit, "パッキングが完了しました。", "パッキング完了", MessageIcon::Information, 1);
}

// Returns 0 to run the script, else the exit code.
int coreMode(Kit& kit, ScriptLines& script) {
  switch (loadCore(kCoreFile, script)) {
    case CoreLoad::Missing:
      return endRun(kit, "OrvoCORE.ovpkが見つかりません！\n強制終了します...", kFatalCaption,
                    MessageIcon::Error, -1);
    case CoreLoad::BadCount:
      return endRun(kit, "OrvoCORE.ovpkが壊れています。\n強制終了します...", kFatalCaption,
                    MessageIcon::Error, -1);
    case CoreLoad::Loaded:
      break;
  }
  decodeLines(script);
  keywordCasePass(script, CaseDirection::LowerToUpper);
  return 0;
}

// Returns 0 to run the script, else the exit code. A missing "file.f" or
// source runs a script without lines, with no box: only a line on stderr
// tells the game maker what was not found.
int sourceMode(Kit& kit, ScriptLines& script) {
  char filename[256] = {};
  if (!readSourcePath(filename)) {
    std::fprintf(stderr, "orvorun: no %s in this folder: it names the script to run\n", kSourcePointerFile);
    return 0;
  }
  switch (readSource(filename, script)) {
    case SourceRead::TooLong:
      return tooManyLines(kit);
    case SourceRead::Missing:
      if (filename[0] == '\0') {
        std::fprintf(stderr, "orvorun: %s names no script: its first line is empty\n", kSourcePointerFile);
      } else {
        std::fprintf(stderr, "orvorun: %s names %s, which is not there\n", kSourcePointerFile,
                     shownName(filename).c_str());
      }
      return 0;
    case SourceRead::Loaded:
      break;
  }
  return 0;
}

}  // namespace

int readRunMode() {
  platform::TextModeReader reader;
  if (!reader.open(kModeFile)) return 1;
  char str[128] = {};
  reader.readLine(str, 64);
  int mode = 2;
  scanLeadingInt(str, mode);
  return mode;
}

int runOrvo(Kit& kit) {
  applyStartupSettings(kit);
  Engine engine(kit);
  ScriptLines& script = *engine.script;
  int exitCode = 0;
  switch (readRunMode()) {
    case 0: return packMode(kit, script);
    case 1: exitCode = coreMode(kit, script); break;
    case 2: exitCode = sourceMode(kit, script); break;
    default: break;  // nothing is loaded; the run ends at the first frame
  }
  if (exitCode != 0) return exitCode;
  return runScript(engine);
}

}  // namespace orvo
