// Compiled blocks: a block that runs often is split once into its statements (the brace walk
// depends on the tokens alone), each decided by its first token, and run from that list. The
// run is the statement table's: the same steps paid at the same points, the same frame
// results, the same limits; what depends on values (where a condition stops) is checked on
// every run, and a body found elsewhere than before runs from its tokens.
#include "script/host_call.h"
#include "script/interpreter.h"
#include "script/plain_chain.h"

namespace {

StatementCode codeOf(const ScriptEngine& engine, std::int32_t first, std::int32_t last) {
  if (first > last || first >= engine.tokenCount) return StatementCode::Nothing;
  switch (engine.tokens.kind[first]) {
    case TokenKind::LeftBrace: return StatementCode::Block;
    case TokenKind::KwVoid:
    case TokenKind::KwNum:
    case TokenKind::KwString: return StatementCode::Table;
    case TokenKind::KwReturn: return StatementCode::Return;
    case TokenKind::KwIf: return first + 2 > last ? StatementCode::Nothing : StatementCode::If;
    case TokenKind::KwElse: return StatementCode::Else;
    case TokenKind::KwWhile: return first + 2 > last ? StatementCode::FrameResult : StatementCode::While;
    case TokenKind::KwFor: return StatementCode::FrameResult;
    default: return StatementCode::Expression;
  }
}

StatementOp* appendOp(ScriptEngine& engine, StatementCode code, std::int32_t first,
                      std::int32_t last) {
  StatementStore& store = engine.statements;
  if (store.opCount == kStatementOps) return nullptr;
  StatementOp& op = store.ops[store.opCount++];
  op.code = code;
  op.first = first;
  op.last = last;
  op.semicolon = last >= 0 && last < engine.tokenCount && engine.tokens.kind[last] == TokenKind::Semicolon;
  op.steps = static_cast<std::int32_t>(stepsOfTokens(last - first + 1));
  op.body = kBodyNotYet;
  op.bodyAt = -1;
  op.quick = nullptr;
  op.quickLevels = 0;
  op.quickNever = false;
  op.loneCall = nullptr;
  return &op;
}

StatementOp* appendStatement(ScriptEngine& engine, std::int32_t first, std::int32_t last) {
  return appendOp(engine, codeOf(engine, first, last), first, last);
}

// The block's statements from `first`, then its end; -1 (nothing kept) when there is no room.
[[gnu::noinline]] std::int32_t compileBlock(ScriptEngine& engine, std::int32_t first) {
  StatementStore& store = engine.statements;
  const std::int32_t kept = store.opCount, end = engine.tokenCount;
  std::int32_t tail = 0;
  bool room = true;
  for (std::int32_t start = first, last = 0; room && start < end; start = last + 1) {
    if (!nextBlockStatement(engine, start, end, last)) {
      const std::int32_t unpaid = last - start;
      if (unpaid > kTokensPerStep) tail = unpaid / kTokensPerStep;
      break;
    }
    room = appendStatement(engine, start, last) != nullptr;
  }
  StatementOp* close = room ? appendOp(engine, StatementCode::BlockEnd, first, first) : nullptr;
  if (!close) {
    store.opCount = kept;
    return -1;
  }
  close->steps = tail;
  return kept;
}

// After an evaluation from its tokens: its chain taken into the op once it is quick, or a lone
// call (again, when it was compiled again).
[[gnu::noinline]] void noteChain(ScriptEngine& engine, StatementOp& op, std::int32_t at) {
  const std::int32_t entry = at < engine.tokenCount ? engine.tokens.chain[at] : 0;
  if (entry <= 0) return;  // none yet
  const Chain& chain = engine.chains.chains[chainOfEntry(entry)];
  if (entry > kPlainChainMark && chain.quick && chain.levels <= kQuickLevels) {
    op.quick = engine.chains.steps + chain.firstStep;
    op.quickLevels = chain.levels;
  } else if (chain.loneCall) {
    op.loneCall = &chain;
  } else {
    op.quickNever = true;
  }
}

// The evaluation an op runs from token `at`, as evaluate does it; a quick chain in place, a
// lone call that holds without looking at it again.
[[gnu::always_inline]] inline Evaluation evaluateHere(ScriptEngine& engine, StatementOp& op,
                                                      std::int32_t at, bool& flag) {
  if (op.quick && engine.evaluationNesting <= kMaxEvaluationNesting - kChainLevels)
    return quickChainInPlace(engine, op.quick, op.quickLevels, flag);
  if (op.loneCall && op.loneCall->validAt == engine.symbols.count &&
      engine.evaluationNesting + op.loneCall->depth <= kMaxEvaluationNesting)
    return runLoneCall(engine, *op.loneCall, flag);
  const Evaluation value = evaluate(engine, at, flag);
  if (!op.quick && !op.quickNever) noteChain(engine, op, at);
  return value;
}

double runOp(ScriptEngine& engine, StatementOp& op, double previous, double& result, bool& flag);

[[gnu::always_inline]] inline double runExpression(ScriptEngine& engine, StatementOp& op,
                                                   double& result, bool& flag) {
  flag = false;
  if (!spendSteps(engine, op.steps)) return 0;
  return result = evaluateHere(engine, op, op.first, flag).value;
}

// The first run of a body: its op made (none when there is no room).
[[gnu::noinline]] StatementOp* firstBody(ScriptEngine& engine, StatementOp& op, std::int32_t at) {
  StatementOp* body = op.body == kBodyNotYet ? appendStatement(engine, at, op.last) : nullptr;
  if (op.body == kBodyNotYet) {
    op.body = body ? static_cast<std::int32_t>(body - engine.statements.ops) : kBodyApart;
    if (body) op.bodyAt = at;
  }
  return body;
}

// The list of a block that has one (runBlock's own run, with the frame in place).
[[gnu::always_inline]] inline void runList(ScriptEngine& engine, StatementOp* op, double& result,
                                           bool& flag) {
  double previous = 0;
  for (;; ++op) {
    if (op->code == StatementCode::BlockEnd) {
      if (op->steps > 0 && !stopping(engine)) spendSteps(engine, op->steps);
      return;
    }
    previous = op->code == StatementCode::Expression ? runExpression(engine, *op, result, flag)
                                                     : runOp(engine, *op, previous, result, flag);
    if (stopping(engine)) return;
    if (op->semicolon && previous == kReturnMarker) return;
  }
}

// A block as a statement, as runBlock runs it, its list kept beside the op once it has one.
[[gnu::noinline]] double blockStatementApart(ScriptEngine& engine, StatementOp& op, bool& flag) {
  const std::int32_t first = op.first + 1;
  const double value = runBlock(engine, first, engine.tokenCount - first, flag);
  if (first < engine.tokenCount && engine.tokens.block[first] > 0) op.body = engine.tokens.block[first] - 1;
  return value;
}

[[gnu::always_inline]] inline double blockStatement(ScriptEngine& engine, StatementOp& op, bool& flag) {
  if (op.body < 0 || engine.depth >= kBlockFrames) return blockStatementApart(engine, op, flag);
  BlockFrame& frame = engine.frames[engine.depth++];
  frame.first = op.first + 1;
  frame.bound = engine.tokenCount - frame.first;
  runList(engine, engine.statements.ops + op.body, frame.result, flag);
  --engine.depth;
  return frame.result;
}

// An expression statement or a block as a statement (a loop's body) without a call; the others
// through runOp.
[[gnu::always_inline]] inline double runInPlace(ScriptEngine& engine, StatementOp& op,
                                                double previous, double& result, bool& flag) {
  switch (op.code) {
    case StatementCode::Expression:
      return runExpression(engine, op, result, flag);

    case StatementCode::Block: {
      flag = false;
      if (!spendSteps(engine, op.steps)) return 0;
      if (engine.evaluationNesting >= kMaxEvaluationNesting)
        return statementTable(engine, op.first, op.last, previous, flag);
      ++engine.evaluationNesting;
      const double value = blockStatement(engine, op, flag);
      --engine.evaluationNesting;
      return result = value;
    }

    default:
      return runOp(engine, op, previous, result, flag);
  }
}

// The statement an "if", "else" or "while" runs, starting at `at`: its op once it has one; a
// body found elsewhere than the first time runs from its tokens.
[[gnu::always_inline]] inline double runBody(ScriptEngine& engine, StatementOp& op, std::int32_t at,
                                             double previous, double& result, bool& flag) {
  StatementOp* body = op.bodyAt == at ? engine.statements.ops + op.body : firstBody(engine, op, at);
  if (body) return runInPlace(engine, *body, previous, result, flag);
  return executeStatement(engine, at, op.last, previous, flag);
}

double runOp(ScriptEngine& engine, StatementOp& op, double previous, double& result, bool& flag) {
  if (op.code == StatementCode::Expression || op.code == StatementCode::Block)
    return runInPlace(engine, op, previous, result, flag);
  flag = false;
  if (!spendSteps(engine, op.steps)) return 0;
  switch (op.code) {
    case StatementCode::If: {
      const Evaluation condition = evaluateHere(engine, op, op.first + 2, flag);  // after "if" "("
      if (truth(condition.value)) runBody(engine, op, condition.end + 1, condition.value, result, flag);
      return condition.value;
    }

    case StatementCode::Else:
      if (truth(previous)) return 0;
      runBody(engine, op, op.first + 1, 1, result, flag);
      return 1;

    case StatementCode::While: {
      double bodyPrevious = previous;
      for (int rounds = 0;; ++rounds) {
        const Evaluation condition = evaluateHere(engine, op, op.first + 2, flag);
        if (!truth(condition.value) || rounds == kWhileRounds || stopping(engine)) break;
        bodyPrevious = runBody(engine, op, condition.end + 1, bodyPrevious, result, flag);
      }
      return result;
    }

    case StatementCode::Return:
      result = evaluateHere(engine, op, op.first + 1, flag).value;
      return kReturnMarker;

    case StatementCode::FrameResult:
      return result;

    case StatementCode::Nothing:
      return 0;

    case StatementCode::Expression:
    case StatementCode::Block:
    case StatementCode::Table:
    case StatementCode::BlockEnd:
      break;
  }
  return statementTable(engine, op.first, op.last, previous, flag);
}

// The compiled list of the block that starts at `first`, compiled once it has run as often as
// an evaluation before its chain; -1 while it runs from its tokens.
[[gnu::noinline]] std::int32_t compiledBlock(ScriptEngine& engine, std::int32_t first) {
  std::int32_t& entry = engine.tokens.block[first];
  if (entry > 0) return entry - 1;
  if (entry == kNotCompiled) return -1;
  // Counted down while it runs from its tokens, compiled once it has run compileAfter times.
  if (-entry >= engine.chains.compileAfter) {
    const std::int32_t compiled = compileBlock(engine, first);
    entry = compiled >= 0 ? compiled + 1 : kNotCompiled;
    return compiled;
  }
  if (entry > -kNeverCompile) --entry;
  return -1;
}

}  // namespace

double runBlock(ScriptEngine& engine, std::int32_t first, std::int32_t bound, bool& stringFlag) {
  if (engine.depth >= kBlockFrames) {
    showErrorBox(engine, kScopeMessage);
    return 0;
  }
  const std::int32_t frame = engine.depth++;
  engine.frames[frame].first = first;
  engine.frames[frame].bound = bound;

  const std::int64_t limit = static_cast<std::int64_t>(first) + (bound > 0 ? bound : 0);
  const std::int32_t end = limit < engine.tokenCount ? static_cast<std::int32_t>(limit) : engine.tokenCount;
  // A block that may run to the end of the tokens (all of them) runs its compiled list.
  const std::int32_t known = end == engine.tokenCount && first >= 0 && first < end
                                 ? engine.tokens.block[first]
                                 : kNotCompiled;
  const std::int32_t compiled =
      known > 0 ? known - 1 : known != kNotCompiled ? compiledBlock(engine, first) : -1;
  if (compiled >= 0)
    runList(engine, engine.statements.ops + compiled, engine.frames[frame].result, stringFlag);
  else
    walkBlock(engine, first, end, stringFlag);
  --engine.depth;
  return engine.frames[frame].result;
}

