// Running a quick chain (operands read where they lie, operators only), inline where a caller
// runs one per statement of a loop; chain_runner.cpp runs the other chains.
#pragma once

#include "script/host_call.h"
#include "script/interpreter.h"
#include "script/operators.h"

// An operator other than "&&" and "||" applied to its left value and its rest's value.
[[gnu::always_inline]] inline double applyOperator(ScriptEngine& engine, const ChainStep& op, double left, double right,
                            bool& flag) {
  switch (op.kind) {
    case TokenKind::Assign:
      if (stopping(engine)) return right;
      if (op.aux >= 0) {
        ScriptSymbol& symbol = engine.symbols.entries[op.aux];
        // As assignToToken does for a target that has its entry.
        if (flag && symbol.kind == SymbolKind::NumberVariable) symbol.kind = SymbolKind::StringVariable;
        symbol.value = right;
        symbol.text[0] = '\0';
      } else {
        assignToToken(engine, op.position - 1, right, flag);
      }
      return right;
    case TokenKind::Plus: return left + right;
    case TokenKind::Minus: return left - right;
    case TokenKind::Times: return left * right;
    case TokenKind::Less: return !unordered(left, right) && left < right ? 1 : 0;
    case TokenKind::Greater: return unordered(left, right) || left > right ? 1 : 0;
    case TokenKind::Equal: return unordered(left, right) || left == right ? 1 : 0;
    default: return combineOperands(engine, op.kind, left, right, false);
  }
}

// A quick chain's operand: its value, noting a string variable.
[[gnu::always_inline]] inline double quickOperand(const ChainStep& step, bool& isString) {
  isString |= *step.operandKind == SymbolKind::StringVariable;
  return *step.operandValue;
}

// Levels a quick chain runs without waiting operators.
inline constexpr std::int32_t kQuickLevels = 3;

// A quick chain of at most kQuickLevels levels: every operand read, in order, before any
// operator applies, as the walk does.
[[gnu::always_inline]] inline Evaluation quickChainInPlace(ScriptEngine& engine, const ChainStep* step,
                                                          std::int32_t levels, bool& flag) {
  bool isString = false;
  const double first = quickOperand(step[0], isString);
  if (levels == 1) {
    if (isString) flag = true;
    return {first, step[0].position};
  }
  const double second = quickOperand(step[1], isString);
  if (levels == 2) {
    if (isString) flag = true;
    return {applyOperator(engine, step[0], first, second, flag), step[1].position};
  }
  const double third = quickOperand(step[2], isString);
  if (isString) flag = true;
  const double rest = applyOperator(engine, step[1], second, third, flag);
  return {applyOperator(engine, step[0], first, rest, flag), step[2].position};
}
