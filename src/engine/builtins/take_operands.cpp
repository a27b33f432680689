#include "engine/builtins/take_operands.h"

namespace orvo {

void takeOperands(Engine&, const char*, const char*, std::initializer_list<int>,
                  std::initializer_list<Operand>) {}

void resolveOperands(Engine&, const char*, std::initializer_list<Operand>) {}

}  // namespace orvo
