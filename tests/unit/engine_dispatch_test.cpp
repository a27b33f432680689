// The built-in dispatch and the operand helper every built-in uses.
#include <unistd.h>

#include "engine/builtins/builtin_table.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine_fixture.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace orvo::test {
namespace {

// --- Dispatch --------------------------------------------------------------------

struct DispatchCase {
  // name is handed to ByNameField as the case's test name; line becomes the whole script at index
  // 0, the index the dispatch is given.
  const char* name;
  const char* line;
  double expected;  // variable 1 after the dispatch; 5.0 means nothing ran
};

// Googletest calls this overload to print a failing case field by field instead of dumping the
// struct's raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) {
  printFields(os, c.name, c.line, c.expected);
}

class Dispatch : public EngineTest, public ::testing::WithParamInterface<DispatchCase> {};

// "$76(" loads the second store from a file that does not exist and stores 0.
TEST_P(Dispatch, RunsTheBuiltinOfTheLineOrNothing) {
  // Only a run of the built-in can change this sentinel, so an expected 5.0 proves the line was
  // refused.
  num(1) = 5.0;
  setScript({GetParam().line});
  dispatchBuiltin(engine, 0);
  EXPECT_EQ(num(1), GetParam().expected) << GetParam().line;
  // funcnum is 0 again after the dispatch, whether a built-in ran or not.
  EXPECT_EQ(engine.ops.funcnum, 0);
}

// Only $76 after ":1: = " runs, with or without leading blanks and tabs; the "if" inside "gift", a
// missing blank before "=", the numbers 0, 78 and -76, and a missing "$" all leave 5.0.
INSTANTIATE_TEST_SUITE_P(
    Lines, Dispatch,
    ::testing::Values(DispatchCase{"Assignment", ":1: = $76(none.dat )", 0.0},
                      DispatchCase{"IndentedAssignment", " \t:1: = $76(none.dat )", 0.0},
                      DispatchCase{"IfAnywhere", ":1: = $76(gift )", 5.0},
                      DispatchCase{"NoBlankBeforeEquals", ":1:= $76(none.dat )", 5.0},
                      DispatchCase{"NumberZero", ":1: = $0(none.dat )", 5.0},
                      DispatchCase{"NumberAboveTheTable", ":1: = $78(none.dat )", 5.0},
                      DispatchCase{"NegativeNumber", ":1: = $-76(none.dat )", 5.0},
                      DispatchCase{"NoDollar", ":1: = 76(none.dat )", 5.0}),
    ByNameField());

// Without an "=", the built-in runs only when "$" is the line's first byte: a.dat is made, the
// blank before $28 stops b.dat, and the "=" in the file name stops c=d.dat.
TEST_F(EngineTest, APlainBuiltinMustStartItsLineAndHoldNoEqualsSign) {
  const std::string d = makeTempDir("orvo_dispatch_");
  setScript({"$28(" + d + "/a.dat );", " $28(" + d + "/b.dat );", "$28(" + d + "/c=d.dat );"});
  for (int i = 0; i < 3; ++i) dispatchBuiltin(engine, i);
  EXPECT_EQ(access((d + "/a.dat").c_str(), F_OK), 0);
  EXPECT_NE(access((d + "/b.dat").c_str(), F_OK), 0);
  EXPECT_NE(access((d + "/c=d.dat").c_str(), F_OK), 0);
  // rmdir removes only an empty directory, so a.dat, the one file made, is deleted first.
  std::remove((d + "/a.dat").c_str());
  rmdir(d.c_str());
}

// Each listed entry must be what builtinFor returns for its number; -1, 0, 78 and 1000 lie outside
// the table and give nullptr.
TEST(BuiltinList, EveryNumberFromOneTo77RunsItsOwnEntryAndNoOtherNumberRuns) {
  for (const Builtin& builtin : builtinList()) {
    EXPECT_EQ(builtinFor(builtin.number), builtin.run) << builtin.name;
  }
  for (int n : {-1, 0, 78, 1000}) EXPECT_EQ(builtinFor(n), nullptr) << n;
}

// --- The operand helper ----------------------------------------------------------

TEST_F(EngineTest, NumberOperandsTakeLiteralsThenReferences) {
  OperandState& o = engine.ops;
  num(2) = 2.5;
  num(3, 4) = -2.9;
  // Every target starts at 1.0, so a target the helper skips is seen unchanged.
  o.x = o.y = o.z = o.val = 1.0;
  o.imageHandle = 7;
  takeOperands(engine, "$9(:2: ,5 ,abc ,6 ,:3:[4] ,:2:", "$9(%s ,%s ,%s ,%s ,%s ,%s",
               {0, 1, 2, 3, 4, 5},
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.z), op::numberRef(3, o.val),
                op::numberRef(4, o.imageHandle), op::number(5, o.vall[0])});
  EXPECT_EQ(o.x, 2.5);   // the variable wins
  EXPECT_EQ(o.y, 5.0);   // the literal
  EXPECT_EQ(o.z, 1.0);   // no number, no reference: kept
  EXPECT_EQ(o.val, 1.0);  // V reads no literal
  EXPECT_EQ(o.imageHandle, -2);  // truncated toward zero
  EXPECT_EQ(o.vall[0], 2.5);
  EXPECT_EQ(o.vn[4], 3);
  EXPECT_EQ(o.din[4], 4);
  EXPECT_STREQ(o.var[4], ":3:[4 ]");
}

TEST_F(EngineTest, WordsTheScanDoesNotReachAreTheStaleOnes) {
  OperandState& o = engine.ops;
  num(6) = 4.0;
  // The format has two fields but the line holds one word, so var[1] keeps this planted ":6:" and
  // y reads variable 6, 4.0.
  std::strcpy(o.var[1], ":6:");
  takeOperands(engine, "$9(3 ", "$9(%s ,%s", {0, 1}, {op::number(0, o.x), op::number(1, o.y)});
  EXPECT_EQ(o.x, 3.0);
  EXPECT_EQ(o.y, 4.0);
}

TEST_F(EngineTest, ResultTargetsTakeRowsOnlyFromWordsWithTheirSymbol) {
  OperandState& o = engine.ops;
  o.dstRow = 20;
  o.src1Row = 21;
  // resultRow(0) fills dstRow and resultRow(1) fills src1Row; ":4:[2]" gives row 3, one below the
  // variable number, while "y" has no ":" and src1Row keeps 21.
  takeOperands(engine, "$10(:4:[2] ,y", "$10(%s ,%s", {0, 1}, {op::resultRow(0), op::resultRow(1)});
  EXPECT_EQ(o.dstRow, 3);
  EXPECT_EQ(o.src1Row, 21);
  EXPECT_EQ(o.din[0], 2);
  // R and D use the position as parsed, without a symbol test.
  o.vn[2] = 9;
  takeOperands(engine, "y = $64(7", "%s = $64(%s", {2, 3},
               {op::resultElement(2), op::numberElement(3)});
  writeRef(engine, 2, 1.5);
  EXPECT_EQ(num(9), 1.5);
}

TEST_F(EngineTest, TextWordsFollowTheirTestAndEscapes) {
  OperandState& o = engine.ops;
  setText(2, "  a--b<<c>> rest");
  // Leading blanks are skipped and only the first word is taken; escapes turn "--" into a blank,
  // "<<" into "(" and ">>" into ")", so "rest" never reaches str.
  takeOperands(engine, "$4('2' ", "$4(%s", {0}, {op::textWord(0, TextTest::Word)});
  EXPECT_STREQ(o.str, "a b(c)");
  takeOperands(engine, "$4(x--y ", "$4(%s", {0}, {op::textWord(0, TextTest::Word, Escapes::Keep)});
  EXPECT_STREQ(o.str, "x--y");
  // Under the line test an apostrophe elsewhere makes a literal word a
  // reference: position 0 still names text variable 2.
  takeOperands(engine, "$72(plain ) '", "$72(%s", {0},
               {op::textWord(0, TextTest::Line, Escapes::Keep)});
  EXPECT_STREQ(o.str, "a--b<<c>>");
  // An element without a word leaves str.
  takeOperands(engine, "$72('5' )", "$72(%s", {0},
               {op::textWord(0, TextTest::Line, Escapes::Keep)});
  // Text variable 5 is empty, so no word is found and str keeps the previous result.
  EXPECT_STREQ(o.str, "a--b<<c>>");
}

TEST_F(EngineTest, WholeTextOperandsPointAtTheElementOrTheWord) {
  setText(2, "with blanks", 1);
  const char* a = nullptr;
  const char* b = nullptr;
  // a takes element 1 of text variable 2 whole, blank included, while the literal at position 2 is
  // used as written.
  takeOperands(engine, "x = $41('2'[1] ,lit", "%s = $41(%s ,%s", {0, 1, 2},
               {op::wholeText(1, a), op::wholeText(2, b)});
  EXPECT_STREQ(a, "with blanks");
  EXPECT_STREQ(b, "lit");
}

}  // namespace
}  // namespace orvo::test
