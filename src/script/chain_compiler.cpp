// Compiling an evaluation into a chain: the evaluator's walk taken once with the symbols as they
// are, every choice it makes recorded as a step. Calls and groupings are walked dry to learn
// where they stop; each token that named no symbol when a choice read it becomes a guard, since
// only a symbol created under that name can change the walk.
#include "script/interpreter.h"
#include "script/operators.h"

namespace {

// What a quick chain's operand reads where there is no symbol: no operand (the level's 0), and
// the kind of every constant.
constexpr double kNoOperand = 0;
constexpr SymbolKind kNumberKind = SymbolKind::NumberVariable;

struct Compile {
  ScriptEngine& engine;
  Chain chain{};
  std::int32_t depth = 0;
  bool full = false;

  std::int32_t levelStart = 0;  // the first step of the level being compiled

  // The level's last step, when it is a primary that the next step may take in.
  ChainStep* lastPrimary() {
    ChainStore& store = engine.chains;
    if (store.stepCount <= levelStart) return nullptr;
    ChainStep& last = store.steps[store.stepCount - 1];
    return last.code == ChainCode::Constant || last.code == ChainCode::Read ? &last : nullptr;
  }

  // An Operator or End step taking in the primary just before it.
  ChainStep* addTakingOperand(ChainCode code, std::int32_t position) {
    ChainOperand operand = ChainOperand::None;
    std::int32_t operandAt = 0;
    double value = 0;
    if (ChainStep* last = lastPrimary()) {
      if (last->code == ChainCode::Constant) {
        operand = ChainOperand::Constant;
        value = last->value;
      } else if (last->aux >= 0) {
        operand = ChainOperand::Symbol;
        operandAt = last->aux;
      } else {
        operand = ChainOperand::Name;
        operandAt = last->position;
      }
      --engine.chains.stepCount;
    }
    ChainStep* step = add(code, position);
    if (step) {
      step->operand = operand;
      step->operandAt = operandAt;
      step->value = value;
    }
    return step;
  }

  // Before a call or grouping, which replaces the value: a number, or a name of a function
  // (reading one changes nothing), read just before has no effect and is dropped.
  void dropUnreadPrimary() {
    ChainStep* last = lastPrimary();
    if (!last) return;
    if (last->code == ChainCode::Read) {
      if (last->aux < 0) return;
      const SymbolKind kind = engine.symbols.entries[last->aux].kind;
      if (kind != SymbolKind::Native && kind != SymbolKind::ScriptFunction) return;
    }
    --engine.chains.stepCount;
  }

  ChainStep* add(ChainCode code, std::int32_t position) {
    ChainStore& store = engine.chains;
    if (store.stepCount == kChainSteps) {
      full = true;
      return nullptr;
    }
    ChainStep& step = store.steps[store.stepCount++];
    step = ChainStep{};
    step.code = code;
    step.position = position;
    return &step;
  }

  // A dry walk at nesting `level` (relative to the chain's caller), keeping how deep it went.
  template <typename Walk>
  auto dryWalk(std::int32_t level, Walk walk) {
    engine.evaluationNesting = level;
    engine.chains.nestingPeak = level;
    auto result = walk();
    if (engine.chains.nestingPeak > depth) depth = engine.chains.nestingPeak;
    return result;
  }
};

}  // namespace

void clearChains(ScriptEngine& engine) {
  ChainStore& store = engine.chains;
  store.stepCount = 0;
  store.guardCount = 0;
  store.chainCount = 0;
  store.argumentCount = 0;
  store.compiling = false;
  store.guardsOverflowed = false;
  store.nestingPeak = 0;
  engine.statements.opCount = 0;
}

void noteGuard(ScriptEngine& engine, std::int32_t position) {
  ChainStore& store = engine.chains;
  // Out of the tokens a lookup never finds anything: no guard needed.
  if (position < 0 || position >= engine.tokenCount) return;
  if (store.guardCount == kChainGuards) {
    store.guardsOverflowed = true;
    return;
  }
  store.guards[store.guardCount++] = position;
}

std::int32_t compileChain(ScriptEngine& engine, std::int32_t first) {
  ChainStore& store = engine.chains;
  if (store.chainCount == kChains) return -1;
  const std::int32_t keptSteps = store.stepCount, keptGuards = store.guardCount;
  const std::int32_t keptArguments = store.argumentCount;
  const std::int32_t keptNesting = engine.evaluationNesting;
  store.compiling = true;
  store.guardsOverflowed = false;

  Compile c{engine};
  c.chain.first = first;
  c.chain.firstStep = store.stepCount;
  c.chain.firstGuard = store.guardCount;
  c.levelStart = store.stepCount;
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t count = engine.tokenCount;
  std::int32_t level = 1, levelFirst = first, pos = first;
  bool dryFlag = false;

  for (bool open = true; open && !c.full;) {
    if (pos - levelFirst > 4095 || pos >= count) {
      c.addTakingOperand(ChainCode::End, pos);
      c.chain.end = pos;
      break;
    }
    const TokenKind k = kind[pos];
    switch (walkStepOf(k)) {
      case WalkStep::Terminator:
        c.addTakingOperand(ChainCode::End, pos);
        c.chain.end = pos;
        open = false;
        break;

      case WalkStep::Brace:
        c.add(ChainCode::Brace, pos);
        c.chain.end = pos;
        open = false;
        break;

      case WalkStep::Paren: {
        const std::int32_t entry = decisionLookup(engine, pos - 1);
        c.dropUnreadPrimary();
        std::int32_t end;
        bool goesOn;
        if (entry >= 0) {
          const std::int32_t firstArgument = store.argumentCount;
          end = c.dryWalk(level, [&] { return walkArguments(engine, nullptr, pos + 1, true, &store); });
          if (store.argumentCount == kChainArguments) c.full = true;
          goesOn = end < count && kind[end] == TokenKind::RightParen;
          if (ChainStep* step = c.add(ChainCode::Call, pos)) {
            step->aux = end;
            step->closed = goesOn;
            step->operandAt = entry;
            step->firstArgument = firstArgument;
            step->argumentCount = store.argumentCount - firstArgument;
          }
        } else {
          Evaluation inside =
              c.dryWalk(level, [&] { return interpretEvaluation(engine, pos + 1, dryFlag, true); });
          end = inside.end;
          goesOn = end < count && isTerminator(kind[end]);
          if (ChainStep* step = c.add(ChainCode::Group, pos)) step->aux = end;
        }
        if (!goesOn) {
          c.add(ChainCode::End, end);
          c.chain.end = end;
          open = false;
        }
        pos = end + 1;
        break;
      }

      case WalkStep::Step: {
        const std::int32_t after = decisionLookup(engine, pos + 1);
        if (after >= 0) {
          if (ChainStep* step = c.add(ChainCode::Prefix, pos)) {
            step->kind = k;
            step->aux = after;
          }
          pos += 2;
          break;
        }
        const std::int32_t before = decisionLookup(engine, pos - 1);
        if (ChainStep* step = c.add(before >= 0 ? ChainCode::Postfix : ChainCode::StepNothing, pos)) {
          step->kind = k;
          step->aux = before;
        }
        ++pos;
        break;
      }

      case WalkStep::PassedOver:
        ++pos;
        break;

      case WalkStep::Number:
        if (ChainStep* step = c.add(ChainCode::Constant, pos)) step->value = engine.tokens.number[pos];
        ++pos;
        break;

      case WalkStep::Text:
        c.add(ChainCode::Text, pos);
        ++pos;
        break;

      case WalkStep::Assign:
      case WalkStep::Logical:
      case WalkStep::Binary: {
        ChainStep* step = c.addTakingOperand(ChainCode::Operator, pos);
        if (!step) break;
        step->kind = k;
        step->aux = k == TokenKind::Assign ? lookupToken(engine, pos - 1) : -1;
        if (level == kChainLevels) {
          // The rest is an evaluation of its own; walked dry here for where it stops.
          step->restApart = true;
          Evaluation rest =
              c.dryWalk(level, [&] { return interpretEvaluation(engine, pos + 1, dryFlag, true); });
          c.chain.end = rest.end;
          open = false;
          break;
        }
        ++level;
        levelFirst = pos + 1;
        c.levelStart = store.stepCount;
        ++pos;
        break;
      }

      case WalkStep::Name:
        if (ChainStep* step = c.add(ChainCode::Read, pos)) step->aux = lookupToken(engine, pos);
        ++pos;
        break;
    }
  }
  if (level > c.depth) c.depth = level;

  engine.evaluationNesting = keptNesting;
  store.compiling = false;
  // A walk that met the nesting limit stopped where a deeper caller would not: not kept.
  if (c.full || store.guardsOverflowed || c.depth >= kMaxEvaluationNesting) {
    store.stepCount = keptSteps;
    store.guardCount = keptGuards;
    store.argumentCount = keptArguments;
    return -1;
  }
  // A decided "&&" or "||" walks over the rest, which ends where the chain ends.
  for (std::int32_t i = c.chain.firstStep; i < store.stepCount; ++i) {
    ChainStep& step = store.steps[i];
    if (step.code == ChainCode::Operator && !step.restApart &&
        (step.kind == TokenKind::LogicalAnd || step.kind == TokenKind::LogicalOr))
      step.aux = c.chain.end;
  }
  c.chain.plain = true;
  for (std::int32_t i = c.chain.firstStep; i < store.stepCount; ++i) {
    const ChainStep& step = store.steps[i];
    const bool plainStep =
        step.code == ChainCode::End ||
        (step.code == ChainCode::Operator && !step.restApart &&
         step.kind != TokenKind::LogicalAnd && step.kind != TokenKind::LogicalOr);
    if (!plainStep) c.chain.plain = false;
  }
  c.chain.levels = store.stepCount - c.chain.firstStep;
  c.chain.quick = c.chain.plain;
  for (std::int32_t i = c.chain.firstStep; c.chain.plain && i < store.stepCount; ++i) {
    ChainStep& step = store.steps[i];
    step.operandKind = &kNumberKind;
    switch (step.operand) {
      case ChainOperand::None: step.operandValue = &kNoOperand; break;
      case ChainOperand::Constant: step.operandValue = &step.value; break;
      case ChainOperand::Symbol:
        step.operandValue = &engine.symbols.entries[step.operandAt].value;
        step.operandKind = &engine.symbols.entries[step.operandAt].kind;
        break;
      case ChainOperand::Name: c.chain.quick = false; break;
    }
  }
  c.chain.loneCall = store.stepCount - c.chain.firstStep == 2 &&
                     store.steps[c.chain.firstStep].code == ChainCode::Call &&
                     store.steps[c.chain.firstStep + 1].code == ChainCode::End &&
                     store.steps[c.chain.firstStep + 1].operand == ChainOperand::None;
  c.chain.guardCount = store.guardCount - c.chain.firstGuard;
  c.chain.validAt = engine.symbols.count;
  c.chain.depth = c.depth;
  store.chains[store.chainCount] = c.chain;
  return store.chainCount++;
}
