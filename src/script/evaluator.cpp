// Expression evaluator: left to right with no precedence, every binary operator taking the
// whole rest of the expression as its right operand.
#include <cmath>

#include "script/argument_readings.h"
#include "script/operators.h"
#include "script/host_call.h"
#include "script/interpreter.h"

namespace {

// The reach is counted from the `first` of one evaluateFrom call. A right operand or a grouping
// goes through evaluate with a starting token of its own.
constexpr std::int32_t kExpressionReach = 4095;  // tokens an evaluation may walk

// The constructor counts the evaluation before exceeded() looks, so the test is `>`: exactly
// kMaxEvaluationNesting levels may be open. The destructor gives the level back on every return
// path.
struct NestingGuard {
  ScriptEngine& engine;
  explicit NestingGuard(ScriptEngine& e) : engine(e) { ++engine.evaluationNesting; }
  ~NestingGuard() { --engine.evaluationNesting; }
  bool exceeded() const { return engine.evaluationNesting > kMaxEvaluationNesting; }
};

}  // namespace

Evaluation interpretEvaluation(ScriptEngine& engine, std::int32_t first, bool& stringFlag,
                              bool dry) {
  NestingGuard guard(engine);
  if (engine.evaluationNesting > engine.chains.nestingPeak)
    engine.chains.nestingPeak = engine.evaluationNesting;
  if (guard.exceeded()) {
    if (!dry && first < engine.tokenCount)
      scriptLog(engine, kNestedTooDeeply, engine.tokens.slots[first].text);
    // The end is `first` itself: a refused evaluation has the value 0 and consumes no token.
    return {0, first};
  }
  return evaluateFrom(engine, first, first, 0, stringFlag, dry);
}

// Walks from `pos` with `current` as the value so far, while `first` only anchors the reach. An
// operator hands everything after it to a new evaluation and returns, so "10 - 4 - 3" is 10 - (4 -
// 3) = 9. The returned end is the token that stopped the walk, not the one after it.
Evaluation evaluateFrom(ScriptEngine& engine, std::int32_t first, std::int32_t pos, double current,
                        bool& stringFlag, bool dry) {
  const TokenBuffer& tokens = engine.tokens;
  const std::int32_t count = engine.tokenCount;
  bool dryFlag = false;
  // A dry walk keeps the caller's string flag untouched by writing to a local one.
  bool& flag = dry ? dryFlag : stringFlag;

  for (;;) {
    if (pos - first > kExpressionReach || pos >= count) return {current, pos};
    const TokenKind kind = tokens.kind[pos];
    switch (walkStepOf(kind)) {
      case WalkStep::Terminator:
        return {current, pos};

      case WalkStep::Brace:
        // The end stays at the brace, whether or not the block ran.
        if (!dry) current = runBlock(engine, pos + 1, count - (pos + 1), flag);
        return {current, pos};

      case WalkStep::Paren: {
        if (decisionLookup(engine, pos - 1) >= 0) {
          CallOutcome call = callExpression(engine, pos, dry);
          current = call.value;
          if (!call.closed) return {current, call.end};
          pos = call.end + 1;
        } else {
          // A grouping goes on after whatever ended its inside, so in "f(1, 2)" with no f
          // the 2 belongs to the expression.
          Evaluation inside = evaluate(engine, pos + 1, flag, dry);
          current = inside.value;
          if (inside.end >= count || !isTerminator(tokens.kind[inside.end]))
            return {current, inside.end};
          pos = inside.end + 1;
        }
        continue;
      }

      case WalkStep::Assign: {
        // The right side comes first, so "a = b = 3" sets b, then a. Once the engine is stopping,
        // nothing is stored.
        Evaluation rest = evaluate(engine, pos + 1, flag, dry);
        if (!dry && !stopping(engine)) assignToToken(engine, pos - 1, rest.value, flag);
        return rest;
      }

      case WalkStep::Logical: {
        bool decided = kind == TokenKind::LogicalAnd ? !truth(current) : truth(current);
        // A decided right side is still walked, dry, because the caller needs its end. In "0 && a
        // || 1" the whole "a || 1" is passed over and the result is 0.
        Evaluation rest = evaluate(engine, pos + 1, flag, dry || decided);
        double value = decided ? (kind == TokenKind::LogicalOr ? 1 : 0) : (truth(rest.value) ? 1 : 0);
        return {value, rest.end};
      }

      case WalkStep::Binary: {
        Evaluation rest = evaluate(engine, pos + 1, flag, dry);
        return {combineOperands(engine, kind, current, rest.value, dry), rest.end};
      }

      case WalkStep::Step: {
        const double step = kind == TokenKind::Increment ? 1 : -1;
        // The name after the operator is tried before the one in front. With a at 5, "++a" yields
        // 6, while "a++" yields 5 and leaves 6.
        std::int32_t after = decisionLookup(engine, pos + 1);
        if (after >= 0) {
          ScriptSymbol& symbol = engine.symbols.entries[after];
          if (!dry && !stopping(engine)) symbol.value += step;
          current = symbol.value;
          pos += 2;
          continue;
        }
        std::int32_t before = decisionLookup(engine, pos - 1);
        if (before >= 0) {
          ScriptSymbol& symbol = engine.symbols.entries[before];
          current = symbol.value;
          if (!dry && !stopping(engine)) symbol.value += step;
        }
        ++pos;
        continue;
      }

      case WalkStep::PassedOver:
        ++pos;
        continue;

      case WalkStep::Number:
        current = tokens.number[pos];
        ++pos;
        continue;

      case WalkStep::Text:
        current = tokenTextReference(pos);
        flag = true;
        ++pos;
        continue;

      case WalkStep::Name:
        if (dry) {
          std::int32_t index = lookupToken(engine, pos);
          current = index >= 0 ? engine.symbols.entries[index].value : 0;
        } else {
          current = readKnownName(engine, pos, flag);
        }
        ++pos;
        continue;
    }
  }
}

Evaluation evaluateOnce(ScriptEngine& engine, std::int32_t first, bool& stringFlag, bool dry) {
  ChainStore& store = engine.chains;
  // While a chain is being compiled, evaluations are interpreted and neither counted nor compiled.
  if (first < 0 || first >= engine.tokenCount || store.compiling)
    return interpretEvaluation(engine, first, stringFlag, dry);
  std::int32_t& chain = engine.tokens.chain[first];
  if (chain > 0) {
    return dry ? dryChainWalk(engine, chainOfEntry(chain), stringFlag)
               : runChain(engine, chainOfEntry(chain), stringFlag);
  }
  // Counted down while it runs without a chain, compiled once it has run compileAfter times.
  if (!dry && chain != kNotCompiled) {
    // With compileAfter at 3, the entry goes 0, -1, -2, -3 over three interpreted runs and the
    // fourth compiles. A failure stores kNotCompiled, so it isn't tried again. Dry walks don't
    // count.
    if (-chain >= store.compileAfter) {
      const std::int32_t compiled = compileChain(engine, first);
      chain = compiled >= 0 ? chainEntry(compiled, store.chains[compiled].plain) : kNotCompiled;
      if (compiled >= 0) return runChain(engine, compiled, stringFlag);
    } else if (chain > -kNeverCompile) {
      --chain;
    }
  }
  return interpretEvaluation(engine, first, stringFlag, dry);
}
