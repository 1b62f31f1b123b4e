// Running a compiled chain: the levels one after the other, each operator waiting with its left
// value until the last level has its value, then folded from the right, as the evaluator's
// recursion would. Where a guard has come to name a symbol, or a call or grouping stopped
// elsewhere than when compiled, the evaluator's own walk takes over from that token.
#include "script/host_call.h"
#include "script/interpreter.h"
#include "script/operators.h"
#include "script/plain_chain.h"

namespace {

// All guards still unknown: the chain holds at the present symbol count.
bool stillValid(ScriptEngine& engine, Chain& chain) {
  const std::int32_t* guard = engine.chains.guards + chain.firstGuard;
  for (std::int32_t i = 0; i < chain.guardCount; ++i)
    if (lookupToken(engine, guard[i]) >= 0) return false;
  chain.validAt = engine.symbols.count;
  return true;
}

// A choice the chain made on token `position` no longer holds.
inline bool changed(ScriptEngine& engine, const Chain& chain, std::int32_t position) {
  return engine.symbols.count != chain.validAt && lookupToken(engine, position) >= 0;
}

// A symbol read as a primary: its value, the string flag set for a string variable.
inline double readSymbol(const ScriptEngine& engine, std::int32_t index, bool& flag) {
  const ScriptSymbol& symbol = engine.symbols.entries[index];
  if (symbol.kind == SymbolKind::StringVariable) flag = true;
  return symbol.value;
}

inline double takeOperand(ScriptEngine& engine, const ChainStep& step, double current, bool& flag) {
  switch (step.operand) {
    case ChainOperand::None: return current;
    case ChainOperand::Constant: return step.value;
    case ChainOperand::Symbol: return readSymbol(engine, step.operandAt, flag);
    case ChainOperand::Name: return readKnownName(engine, step.operandAt, flag);
  }
  return current;
}

// A plain chain other than a quick one of at most kQuickLevels levels.
[[gnu::noinline]] Evaluation runLongPlainChain(ScriptEngine& engine, const Chain& chain, bool& flag) {
  const ChainStep* step = engine.chains.steps + chain.firstStep;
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

struct Waiting {
  const ChainStep* step;
  double left;
};

}  // namespace

Evaluation runPlainChain(ScriptEngine& engine, const Chain& chain, bool& flag) {
  if (chain.quick && chain.levels <= kQuickLevels)
    return quickChainInPlace(engine, engine.chains.steps + chain.firstStep, chain.levels, flag);
  return runLongPlainChain(engine, chain, flag);
}

namespace {

// Any other chain: the levels one after the other.
[[gnu::noinline]] Evaluation runLevels(ScriptEngine& engine, Chain& chain, bool& flag) {
  ChainStore& store = engine.chains;
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t base = engine.evaluationNesting;
  const std::int32_t count = engine.tokenCount;

  Waiting waiting[kChainLevels];
  int waitingCount = 0;
  std::int32_t level = base + 1, levelFirst = chain.first;
  double current = 0;
  Evaluation result;

  for (const ChainStep* step = store.steps + chain.firstStep;; ++step) {
    switch (step->code) {
      case ChainCode::Constant:
        current = step->value;
        continue;

      case ChainCode::Text:
        current = tokenTextReference(step->position);
        flag = true;
        continue;

      case ChainCode::Read:
        current = step->aux >= 0 ? readSymbol(engine, step->aux, flag)
                                 : readKnownName(engine, step->position, flag);
        continue;

      case ChainCode::Group: {
        engine.evaluationNesting = level;
        if (changed(engine, chain, step->position - 1)) {
          result = evaluateFrom(engine, levelFirst, step->position, current, flag, false);
          break;
        }
        Evaluation inside = evaluate(engine, step->position + 1, flag);
        current = inside.value;
        if (inside.end == step->aux) continue;
        if (inside.end >= count || !isTerminator(kind[inside.end]))
          result = {current, inside.end};
        else
          result = evaluateFrom(engine, levelFirst, inside.end + 1, current, flag, false);
        break;
      }

      case ChainCode::Call: {
        engine.evaluationNesting = level;
        CallOutcome call = callCompiled(engine, *step);
        current = call.value;
        if (call.end == step->aux && call.closed == step->closed) continue;
        if (!call.closed)
          result = {current, call.end};
        else
          result = evaluateFrom(engine, levelFirst, call.end + 1, current, flag, false);
        break;
      }

      case ChainCode::Prefix: {
        ScriptSymbol& symbol = engine.symbols.entries[step->aux];
        if (!stopping(engine)) symbol.value += step->kind == TokenKind::Increment ? 1 : -1;
        current = symbol.value;
        continue;
      }

      case ChainCode::Postfix: {
        if (changed(engine, chain, step->position + 1)) {
          engine.evaluationNesting = level;
          result = evaluateFrom(engine, levelFirst, step->position, current, flag, false);
          break;
        }
        ScriptSymbol& symbol = engine.symbols.entries[step->aux];
        current = symbol.value;
        if (!stopping(engine)) symbol.value += step->kind == TokenKind::Increment ? 1 : -1;
        continue;
      }

      case ChainCode::StepNothing:
        if (changed(engine, chain, step->position + 1) || changed(engine, chain, step->position - 1)) {
          engine.evaluationNesting = level;
          result = evaluateFrom(engine, levelFirst, step->position, current, flag, false);
          break;
        }
        continue;

      case ChainCode::End:
        result = {takeOperand(engine, *step, current, flag), step->position};
        break;

      case ChainCode::Brace:
        engine.evaluationNesting = level;
        current = runBlock(engine, step->position + 1, count - (step->position + 1), flag);
        result = {current, step->position};
        break;

      case ChainCode::Operator: {
        current = takeOperand(engine, *step, current, flag);
        const TokenKind k = step->kind;
        if ((k == TokenKind::LogicalAnd && !truth(current)) ||
            (k == TokenKind::LogicalOr && truth(current))) {
          // Decided: the rest is walked over, not evaluated.
          std::int32_t end = step->aux;
          if (step->restApart || (chain.validAt != engine.symbols.count && !stillValid(engine, chain))) {
            engine.evaluationNesting = level;
            bool dryFlag = false;
            end = evaluate(engine, step->position + 1, dryFlag, true).end;
          }
          result = {k == TokenKind::LogicalOr ? 1.0 : 0.0, end};
          break;
        }
        waiting[waitingCount++] = {step, current};
        if (step->restApart) {
          engine.evaluationNesting = level;
          result = evaluate(engine, step->position + 1, flag);
          break;
        }
        levelFirst = step->position + 1;
        ++level;
        current = 0;
        continue;
      }
    }
    break;
  }

  while (waitingCount > 0) {
    const Waiting& w = waiting[--waitingCount];
    const TokenKind k = w.step->kind;
    // An "&&" or "||" waiting here was not decided: the truth of its rest.
    result.value = k == TokenKind::LogicalAnd || k == TokenKind::LogicalOr
                       ? (truth(result.value) ? 1 : 0)
                       : applyOperator(engine, *w.step, w.left, result.value, flag);
  }
  engine.evaluationNesting = base;
  return result;
}

// The chain compiled again where a guard has come to name a symbol; -1 when there is no room.
[[gnu::noinline]] std::int32_t compileAgain(ScriptEngine& engine, std::int32_t first) {
  ChainStore& store = engine.chains;
  const std::int32_t index = compileChain(engine, first);
  engine.tokens.chain[first] = index >= 0 ? chainEntry(index, store.chains[index].plain) : kNotCompiled;
  return index;
}

}  // namespace

// A lone call ("f(...)"): the Call step, then the End step when the call stopped where it did
// when compiled.
Evaluation runLoneCall(ScriptEngine& engine, const Chain& chain, bool& flag) {
  const ChainStep& step = engine.chains.steps[chain.firstStep];
  const std::int32_t base = engine.evaluationNesting;
  engine.evaluationNesting = base + 1;
  CallOutcome call = callCompiled(engine, step);
  Evaluation result{call.value, engine.chains.steps[chain.firstStep + 1].position};
  if (call.end != step.aux || call.closed != step.closed) {
    if (!call.closed)
      result = {call.value, call.end};
    else
      result = evaluateFrom(engine, chain.first, call.end + 1, call.value, flag, false);
  }
  engine.evaluationNesting = base;
  return result;
}

Evaluation runChain(ScriptEngine& engine, std::int32_t index, bool& flag) {
  ChainStore& store = engine.chains;
  const std::int32_t base = engine.evaluationNesting;
  if (base + store.chains[index].depth > kMaxEvaluationNesting)
    return interpretEvaluation(engine, store.chains[index].first, flag, false);
  if (store.chains[index].plain) return runPlainChain(engine, store.chains[index], flag);
  if (store.chains[index].validAt != engine.symbols.count && !stillValid(engine, store.chains[index])) {
    const std::int32_t first = store.chains[index].first;
    index = compileAgain(engine, first);
    if (index < 0 || base + store.chains[index].depth > kMaxEvaluationNesting)
      return interpretEvaluation(engine, first, flag, false);
  }
  Chain& chain = store.chains[index];
  return chain.loneCall ? runLoneCall(engine, chain, flag) : runLevels(engine, chain, flag);
}

Evaluation dryChainWalk(ScriptEngine& engine, std::int32_t index, bool& flag) {
  Chain& chain = engine.chains.chains[index];
  // A dry walk's value is never used; only where it stops.
  if (engine.evaluationNesting + chain.depth <= kMaxEvaluationNesting &&
      (chain.validAt == engine.symbols.count || stillValid(engine, chain)))
    return {0, chain.end};
  return interpretEvaluation(engine, chain.first, flag, true);
}
