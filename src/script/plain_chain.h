// Running a plain chain (operands and operators only), inline where a caller runs one per
// statement of a loop; chain_runner.cpp runs the others.
#pragma once

#include "script/host_call.h"
#include "script/interpreter.h"
#include "script/operators.h"

// A symbol read as a primary: its value, the string flag set for a string variable.
[[gnu::always_inline]] inline double readSymbol(const ScriptEngine& engine, std::int32_t index, bool& flag) {
  const ScriptSymbol& symbol = engine.symbols.entries[index];
  if (symbol.kind == SymbolKind::StringVariable) flag = true;
  return symbol.value;
}

[[gnu::always_inline]] inline double takeOperand(ScriptEngine& engine, const ChainStep& step, double current, bool& flag) {
  switch (step.operand) {
    case ChainOperand::None: return current;
    case ChainOperand::Constant: return step.value;
    case ChainOperand::Symbol: return readSymbol(engine, step.operandAt, flag);
    case ChainOperand::Name: return readKnownName(engine, step.operandAt, flag);
  }
  return current;
}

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

[[gnu::always_inline]] inline Evaluation plainChainInPlace(ScriptEngine& engine, const Chain& chain,
                                                          bool& flag) {
  const ChainStep* step = engine.chains.steps + chain.firstStep;
  if (chain.quick && chain.levels <= kQuickLevels)
    return quickChainInPlace(engine, step, chain.levels, flag);
  // Up to three levels (most of them) directly; more through the waiting operators.
  const double first = takeOperand(engine, step[0], 0, flag);
  if (step[0].code == ChainCode::End) return {first, step[0].position};
  const double second = takeOperand(engine, step[1], 0, flag);
  if (step[1].code == ChainCode::End)
    return {applyOperator(engine, step[0], first, second, flag), step[1].position};

  const double third = takeOperand(engine, step[2], 0, flag);
  if (step[2].code == ChainCode::End) {
    const double rest = applyOperator(engine, step[1], second, third, flag);
    return {applyOperator(engine, step[0], first, rest, flag), step[2].position};
  }

  const ChainStep* steps[kChainLevels];
  double lefts[kChainLevels];
  steps[0] = &step[0];
  lefts[0] = first;
  steps[1] = &step[1];
  lefts[1] = second;
  steps[2] = &step[2];
  lefts[2] = third;
  int waiting = 3;
  double value;
  for (step += 3;; ++step) {
    value = takeOperand(engine, *step, 0, flag);
    if (step->code == ChainCode::End) break;
    steps[waiting] = step;
    lefts[waiting++] = value;
  }
  const std::int32_t end = step->position;
  while (waiting > 0) {
    --waiting;
    value = applyOperator(engine, *steps[waiting], lefts[waiting], value, flag);
  }
  return {value, end};
}
