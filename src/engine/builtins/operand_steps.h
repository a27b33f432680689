#pragma once
// What the steps of a take (take_operands.h) ask of an operand's kind, and
// the load of a number: shared by the take run step by step and the
// remembered take, which must do exactly the same.
#include "engine/builtins/take_operands.h"
#include "engine/references.h"

namespace orvo::operand_steps {

inline bool isNumeric(OperandKind kind) {
  return kind == OperandKind::Number || kind == OperandKind::SourceNumber ||
         kind == OperandKind::NumberRef || kind == OperandKind::NumberElement ||
         kind == OperandKind::ResultRow || kind == OperandKind::ResultElement;
}

inline bool isTextPlace(OperandKind kind) {
  return kind == OperandKind::TextResultRow || kind == OperandKind::TextElement;
}

inline bool takesLiteral(OperandKind kind) {
  return kind == OperandKind::Number || kind == OperandKind::SourceNumber;
}

inline bool validPosition(int word) { return word >= 0 && word < kOperandPositions; }

// The load step of number, sourceNumber and numberRef operands whose word
// holds ":", after the parse of word k.
inline void loadNumber(Engine& engine, const Operand& operand, int k) {
  OperandState& o = engine.ops;
  const double value = readNumber(engine, rowOf(o.vn[k]), o.din[k]);
  if (operand.number) *operand.number = value;
  if (operand.integer) *operand.integer = truncToInt(value);
  if (operand.kind == OperandKind::SourceNumber) o.src1Row = rowOf(o.vn[k]);
}

}  // namespace orvo::operand_steps
