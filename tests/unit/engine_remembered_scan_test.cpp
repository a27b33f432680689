// The walk remembers each line's scans and what the steps made of its words;
// a remembering walk must leave exactly the state that a walk reading every
// line afresh leaves. Two engines walk the same seeded random lines, one
// remembering and one not, and are compared after every line: the whole
// shared operand state, the condition stack, the stores, the line table,
// the warnings and the kit calls. Between frames some lines are rewritten
// or lose a byte, as a writer into the line table would leave them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/line_summary.h"
#include "support/recording_kit.h"

namespace orvo::test {
namespace {

// Which lines a walk is made of: every kind, or no conditions, so that
// nearly every line is live and its statement runs in every frame.
enum class Lines { kAnyKind, kStatements };

class LineMaker {
 public:
  LineMaker(unsigned seed, Lines lines) : random_(seed), lines_(lines) {}

  std::string line() {
    std::string text = lines_ == Lines::kStatements
                           ? pick({statement(), statement(), statement(), textStatement(), builtin()})
                           : pick({statement(), statement(), statement(), condition(), builtin(),
                                   textStatement(), "}#", "}else{", "// note " + number()});
    // Odd lines: cut anywhere, or with ";" and ");" to delete.
    const int odd = below(12);
    if (odd == 0 && !text.empty()) text.resize(below(static_cast<int>(text.size()) + 1));
    if (odd == 1) text.insert(below(static_cast<int>(text.size()) + 1), ";");
    if (odd == 2) text += ");";
    if (odd == 3) text = "  " + text;
    return text;
  }

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::string pick(std::vector<std::string> choices) {
    return choices[static_cast<size_t>(below(static_cast<int>(choices.size())))];
  }

  std::string variable() { return ":" + std::to_string(1 + below(12)) + ":"; }

  std::string number() {
    return pick({"0", "1", "2", "-3", "100", "2.5", "-0.75", "1e3", ".5", "7abc", "+4", "5:", "6'"});
  }

  std::string reference() {
    const std::string v = variable();
    return pick({v, v, v + "[" + std::to_string(below(6)) + "]", v + "[" + variable() + "]",
                 v + "[x]", v + "]", ":x]", v + "[:", "'" + std::to_string(1 + below(4)) + "'",
                 std::string(126, '9') + "]", std::string(127, '8')});
  }

  std::string operand() { return below(3) == 0 ? number() : reference(); }

  std::string statement() {
    const std::string target = reference();
    const std::string op = pick({" = ", " += ", " -= ", " *= "});
    const int form = below(3);
    if (form == 0) return target + op + operand();
    // Single-source lines just outside a walk's plan: stores, an operator
    // without its second word, a ";" to delete, a second family.
    if (form == 1) {
      return target + op + operand() +
             pick({"", " (SAVE )", " (LOAD )", " +", " + ", ";", " -= 1", " += " + operand(), " *= 2;"});
    }
    return target + op + operand() + pick({" + ", " - ", " * ", " / "}) + operand() +
           pick({"", "", " (SAVE )", " (LOAD )", " +", " += 1", ";"});
  }

  std::string textStatement() {
    const std::string target = "'" + std::to_string(1 + below(4)) + "'" + pick({"", "[1]", "[:2:]"});
    const std::string source = pick({"abc", "'2'", "'3'[1]", "x-y", ":4:", "ab[2]"});
    return target + pick({" = ", " += "}) + source +
           pick({"", " + '1'", " + z", " + y]", " + ", " + '2' += x", " = 1"});
  }

  std::string condition() {
    if (below(5) == 0) return pick({"if(Checkhitkey(9 )){", "if(!Checkmomenthitkey(3 )){"});
    return "if(" + operand() + pick({" == ", " > ", " < ", " >= ", " <= ", " != ", " ? "}) + operand() +
           pick({" ){", " ){", " ){", "# ){", " ){#"});
  }

  std::string builtin() {
    const std::string a = operand(), b = operand(), c = operand();
    return pick({reference() + " = $13(" + a + " ) * " + b + " + " + c,
                 reference() + " = $14(" + a + " ) * " + b + " + " + c + ";",
                 reference() + " = $30(" + a + " );", reference() + " = $17(" + a + " ," + b + " ," +
                 c + " ," + operand() + " );",
                 "$1(" + a + " ," + b + " ,8 ,getcolor(1 ," + c + " ,0 ) ,1 ,1 );",
                 "$8(" + a + " ," + b + " );", "$36(getcolor(" + a + " ," + b + " ," + c + " ));",
                 reference() + " = $16(" + a + " ," + b + " ," + c + " );",
                 "$4(" + a + " ," + b + " ,getcolor(1 ,0 ,0 ) ," + pick({"x--y", "%d:", reference()}) +
                     " ," + c + " );",
                 // Results through the second row, element results, text
                 // places, handles in int slots, elements read in place.
                 "$10(" + reference() + " ," + reference() + " );",
                 reference() + " = $64(" + a + " ," + b + " );",
                 reference() + " = $46(" + pick({reference(), "'2'", "4.5"}) + " );",
                 "'" + std::to_string(1 + below(4)) + "' = $60(" + reference() + " );",
                 "$6(" + a + " ," + b + " ,1 ," + c + " ," + reference() + " ," + operand() + " );",
                 "$22(" + a + " ," + reference() + " );"});
  }

  std::mt19937 random_;
  Lines lines_;
};

constexpr int kLines = 80;

struct Side {
  RecordingKit kit;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(kit);
  bool remembers = true;

  Side() {
    engine->warningSink = nullptr;
    // The comparison reads whole structs: their padding starts equal too.
    std::memset(static_cast<void*>(&engine->ops), 0, sizeof engine->ops);
    engine->ops.r = engine->ops.g = engine->ops.b = 255.0;
    std::memset(static_cast<void*>(&engine->conditions), 0, sizeof engine->conditions);
  }

  void setLine(int index, const std::string& text) {
    std::snprintf(engine->script->lines[index], kSlotBytes, "%s", text.c_str());
  }

  // What a writer into the line table owes the walk.
  void resummarize(int index) {
    rememberLine(*engine, index);
    if (!remembers) engine->summaries->lines[index].lineScan = nullptr;
  }

  void start(int count) {
    engine->script->count = count;
    engine->window.startLine = 0;
    setUpFrameLoop(*engine);
    for (int i = 0; i <= count; ++i) resummarize(i);
  }
};

void expectSameState(const Side& a, const Side& b, const std::string& where) {
  const Engine& x = *a.engine;
  const Engine& y = *b.engine;
  ASSERT_EQ(std::memcmp(&x.ops, &y.ops, sizeof x.ops), 0) << where;
  ASSERT_EQ(std::memcmp(&x.conditions, &y.conditions, sizeof x.conditions), 0) << where;
  ASSERT_EQ(std::memcmp(x.store->numbers, y.store->numbers, sizeof x.store->numbers[0] * 16), 0) << where;
  ASSERT_EQ(std::memcmp(x.store->texts, y.store->texts, sizeof x.store->texts[0] * 8), 0) << where;
  ASSERT_EQ(std::memcmp(x.saveStore->numbers, y.saveStore->numbers, sizeof x.saveStore->numbers[0] * 16),
            0)
      << where;
  ASSERT_EQ(std::memcmp(x.script->lines, y.script->lines, kSlotBytes * (kLines + 1)), 0) << where;
  ASSERT_EQ(std::memcmp(x.warnedLine, y.warnedLine, sizeof x.warnedLine), 0) << where;
  ASSERT_EQ(a.kit.calls().size(), b.kit.calls().size()) << where;
  if (!a.kit.calls().empty()) {
    ASSERT_EQ(a.kit.calls().back().text(), b.kit.calls().back().text()) << where;
  }
}

struct Walk {
  Lines lines;
  unsigned seed;
};

class RememberedScans : public ::testing::TestWithParam<Walk> {};

TEST_P(RememberedScans, LeaveTheStateOfAFreshScanAfterEveryLine) {
  LineMaker maker(GetParam().seed, GetParam().lines);
  Side remembering, fresh;
  fresh.remembers = false;
  for (int i = 0; i < kLines; ++i) {
    const std::string text = maker.line();
    remembering.setLine(i, text);
    fresh.setLine(i, text);
  }
  remembering.start(kLines);
  fresh.start(kLines);
  for (int frame = 0; frame < 6; ++frame) {
    for (int i = 0; i <= kLines; ++i) {
      walkLine(*remembering.engine, i);
      walkLine(*fresh.engine, i);
      expectSameState(remembering, fresh,
                      "frame " + std::to_string(frame) + ", line " + std::to_string(i) + ": " +
                          remembering.engine->script->lines[i]);
    }
    // Writers between frames: a new text, or a byte less.
    for (int edit = 0; edit < 4; ++edit) {
      const int index = maker.below(kLines);
      std::string text = maker.line();
      if (maker.below(2) == 0) {
        text = remembering.engine->script->lines[index];
        if (!text.empty()) text.erase(static_cast<size_t>(maker.below(static_cast<int>(text.size()))), 1);
      }
      for (Side* side : {&remembering, &fresh}) {
        side->setLine(index, text);
        side->resummarize(index);
      }
    }
  }
}

std::vector<Walk> walks() {
  std::vector<Walk> all;
  for (unsigned seed = 1; seed <= 40; ++seed) all.push_back({Lines::kAnyKind, seed});
  for (unsigned seed = 1; seed <= 20; ++seed) all.push_back({Lines::kStatements, seed});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Walks, RememberedScans, ::testing::ValuesIn(walks()),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                           const char* kind = info.param.lines == Lines::kStatements ? "statements" : "anyLines";
                           return std::string(kind) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace orvo::test
