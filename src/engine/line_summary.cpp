/*
 * Answers each substring question of a stored line once, with one strstr per table entry setting
 * that entry's bit, so the steps read bits instead of searching the line.
 */
#include "engine/line_summary.h"

namespace orvo {
namespace {

struct FactText {
  LineFact fact;
  const char* text;
};

// Entries are tested independently, so overlapping texts each set their own bit: "if(a == b" sets
// kHoldsIf, kHoldsIfOpen, kHoldsEqualsSign and kHoldsCompareEqual, but not kHoldsAssign.
constexpr FactText kFactTexts[] = {
    {kHoldsComment, "//"},          {kHoldsIfOpen, "if("},
    {kHoldsElse, "}else{"},         {kHoldsBlockEnd, "}#"},
    {kHoldsClose, "OrvoCLOSE"},     {kHoldsDollar, "$"},
    {kHoldsIf, "if"},               {kHoldsEqualsSign, "="},
    {kHoldsHitKey, "Checkhitkey("}, {kHoldsMomentKey, "Checkmomenthitkey("},
    {kHoldsBang, "!"},              {kHoldsCompareEqual, " == "},
    {kHoldsCompareGe, " >= "},      {kHoldsCompareLe, " <= "},
    {kHoldsCompareGt, " > "},       {kHoldsCompareLt, " < "},
    {kHoldsCompareNe, " != "},      {kHoldsTextAssign, "' = "},
    {kHoldsTextAppend, "' += "},    {kHoldsPlus, " + "},
    {kHoldsAssign, " = "},          {kHoldsAddTo, " += "},
    {kHoldsSubtractFrom, " -= "},   {kHoldsMultiplyBy, " *= "},
    {kHoldsPlusSign, " +"},         {kHoldsMinus, " - "},
    {kHoldsTimes, " * "},           {kHoldsDivide, " / "},
    {kHoldsSave, "(SAVE )"},        {kHoldsLoad, "(LOAD )"},
    {kHoldsSemicolon, ";"},         {kHoldsHash, "#"},
};

}  // namespace

LineSummary summarizeLine(const char* line) {
  LineSummary summary{};
  // refreshAfterEdit compares this length to tell that a deletion changed the line; lineScan
  // starts null, so nothing is remembered until a caller sets it.
  summary.length = static_cast<std::uint32_t>(std::strlen(line));
  // The very searches the steps would make, so the answers are theirs.
  for (const FactText& f : kFactTexts) {
    if (std::strstr(line, f.text)) summary.facts |= f.fact;
  }
  return summary;
}

}  // namespace orvo
