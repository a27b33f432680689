// Which statement lines the walk runs straight from a plan after their first
// walk, and which keep the statement steps. What either path does is guarded
// by the remembered-scan walk's comparison; this guards that the straight
// path is taken where it should be, and never where it must not be.
#include <gtest/gtest.h>

#include "engine/line_summary.h"
#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

struct PlanCase {
  const char* name;
  const char* line;
  bool planned;
};

class StatementPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StatementPlans, AreMadeForLinesThatRunOneStatementFromOneScan) {
  ScriptRun run(windowed(GetParam().line), 2);
  EXPECT_EQ(run.run(), 0);
  const LineSummary& summary = run.engine->summaries->lines[3];
  EXPECT_TRUE(summary.statementPlan.made);
  EXPECT_EQ(summary.statementPlan.run != nullptr, GetParam().planned) << run.line(3);
}

constexpr PlanCase kPlanCases[] = {
    {"PlainAssignment", ":1: = 2", true},
    {"TwoOperands", ":3: = :4: + 1", true},
    {"CompoundWithTwoOperands", ":5: += :3: * 2", true},
    {"CompoundWithOneOperand", ":11: -= 1", true},
    {"IndexedWords", ":8:[5] = :9:[:10:]", true},
    {"AWordTheScanDoesNotReach", ":7: = $13(:3: ) * 2 + 1", true},
    {"Concatenation", "'1' = abc + '2'", true},
    // Its first walk deletes the ";", and later walks find none to delete.
    {"AfterItsDeletion", ":1: = 2 + 3;", true},
    {"SecondStore", ":1: = 2 (SAVE )", false},
    {"TwoFamilies", ":1: = 2 += 3", false},
    {"TextCopyThenPlainAssignment", "'1' = abc", false},
    {"TextAppendThenCompound", "'1' += abc", false},
};

INSTANTIATE_TEST_SUITE_P(Lines, StatementPlans, ::testing::ValuesIn(kPlanCases),
                         [](const ::testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvo::test
