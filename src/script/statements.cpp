// Blocks and statements: the brace walk that splits statements, and the statement table
// decided by each statement's first token.
#include "script/host_call.h"
#include "script/interpreter.h"

namespace {

constexpr double kDefinitionValue = 13;

bool isTypeWord(TokenKind kind) {
  return kind == TokenKind::KwVoid || kind == TokenKind::KwNum || kind == TokenKind::KwString;
}
bool isParen(TokenKind kind) { return kind == TokenKind::LeftParen || kind == TokenKind::RightParen; }
bool isBrace(TokenKind kind) { return kind == TokenKind::LeftBrace || kind == TokenKind::RightBrace; }
bool isNumber(TokenKind kind) { return kind == TokenKind::Number || kind == TokenKind::Hex; }
// A word in the lexer's sense that may name a function: not a number, not a type word.
bool isWord(TokenKind kind) {
  switch (kind) {
    case TokenKind::Name:
    case TokenKind::KwReturn:
    case TokenKind::KwIf:
    case TokenKind::KwElse:
    case TokenKind::KwWhile:
    case TokenKind::KwFor:
      return true;
    default:
      return false;
  }
}

double& frameResult(ScriptEngine& engine) {
  return engine.frames[engine.depth > 0 ? engine.depth - 1 : 0].result;
}

// "void", "num" or "string" first: a declaration, a definition, or nothing.
double typeWordStatement(ScriptEngine& engine, std::int32_t first, std::int32_t last,
                         bool& stringFlag) {
  const TokenKind* kind = engine.tokens.kind;

  bool declaration = false, decided = false;
  for (std::int32_t i = first + 1; i <= last && !decided; ++i) {
    if (isParen(kind[i])) continue;
    if (isBrace(kind[i])) decided = true;
    else if (kind[i] == TokenKind::Assign) decided = declaration = true;
  }
  if (!decided) {
    TokenKind end = kind[last];
    declaration = !(isNumber(end) || isParen(end) || isBrace(end) || isTypeWord(end));
  }
  if (declaration) {
    SymbolKind made = kind[first] == TokenKind::KwString ? SymbolKind::StringVariable
                                                         : SymbolKind::NumberVariable;
    createVariable(engine, engine.tokens.slots[first + 1].text, made);
    evaluate(engine, first + 1, stringFlag);
    return frameResult(engine);
  }

  for (std::int32_t i = first + 1; i <= last; ++i) {
    if (isBrace(kind[i])) break;
    if (!isParen(kind[i])) continue;
    if (kind[i] == TokenKind::LeftParen && i - 1 > first && isWord(kind[i - 1])) {
      appendFunction(engine, engine.tokens.slots[first + 1].text, SymbolKind::ScriptFunction,
                     first, nullptr);
      return kDefinitionValue;
    }
    break;
  }
  return frameResult(engine);
}

}  // namespace

// The brace walk from a statement's first token: true with `last` at the ";" at level 0 or at
// the "}" that brings the level back to 0; false when the block's own closing brace or `end`
// comes first. Where the walk may run to the end of the tokens (every block the scripts run),
// the answer depends on the tokens alone and is kept beside the first one.
bool nextBlockStatement(ScriptEngine& engine, std::int32_t start, std::int32_t end, std::int32_t& last) {
  TokenBuffer& tokens = engine.tokens;
  const bool keep = end == engine.tokenCount;
  if (keep && tokens.statementEnd[start] != 0) {
    const std::int32_t known = tokens.statementEnd[start];
    last = (known > 0 ? known : -known) - 1;
    return known > 0;
  }
  const TokenKind* kind = tokens.kind;
  int level = 0;
  std::int32_t pos = start;
  bool found = false;
  for (; pos < end && !found; ++pos) {
    if (kind[pos] == TokenKind::LeftBrace) {
      ++level;
    } else if (kind[pos] == TokenKind::RightBrace) {
      if (--level < 0) break;  // the block's own closing brace
      found = level == 0;
    } else if (kind[pos] == TokenKind::Semicolon) {
      found = level == 0;
    }
  }
  if (found) --pos;  // the loop stepped past the statement's last token
  if (keep) tokens.statementEnd[start] = found ? pos + 1 : -(pos + 1);
  last = pos;
  return found;
}

namespace {

// Executes tokens first..last: an expression statement (the most of them) in place, the others
// through the statement table.
[[gnu::always_inline]] inline double runStatement(ScriptEngine& engine, std::int32_t first,
                                                  std::int32_t last, double previous,
                                                  bool& stringFlag) {
  stringFlag = false;
  // The step budget: every executed statement pays here, by its length (calls pay in
  // callEntries, stretches of a block without statements in runBlock).
  if (!spendSteps(engine, stepsOfTokens(last - first + 1))) return 0;
  if (first > last || first >= engine.tokenCount) return 0;  // nothing left of it
  const TokenKind kind = engine.tokens.kind[first];
  if (kind < TokenKind::KwVoid && kind != TokenKind::LeftBrace) {
    Evaluation value = evaluate(engine, first, stringFlag);
    frameResult(engine) = value.value;
    return value.value;
  }
  if (kind == TokenKind::LeftBrace && engine.evaluationNesting < kMaxEvaluationNesting) {
    // A block as a statement (a loop's body): what evaluating from its "{" does, at one more
    // level of nesting, without the evaluation around it.
    ++engine.evaluationNesting;
    const double value = runBlock(engine, first + 1, engine.tokenCount - (first + 1), stringFlag);
    --engine.evaluationNesting;
    frameResult(engine) = value;
    return value;
  }
  return statementTable(engine, first, last, previous, stringFlag);
}

// A block walk's next statement from `start`, as nextStatement finds it, answered from the
// token's cache when it has been found before.
inline bool nextCachedStatement(ScriptEngine& engine, std::int32_t start, std::int32_t end,
                                std::int32_t& last) {
  const std::int32_t known = engine.tokens.statementEnd[start];
  if (known == 0 || end != engine.tokenCount) return nextBlockStatement(engine, start, end, last);
  last = (known > 0 ? known : -known) - 1;
  return known > 0;
}

}  // namespace

void walkBlock(ScriptEngine& engine, std::int32_t first, std::int32_t end, bool& stringFlag) {
  double previous = 0;
  for (std::int32_t start = first, last = 0; start < end; start = last + 1) {
    if (!nextCachedStatement(engine, start, end, last)) {
      // Walked without a statement to pay for it: the tokens after the last one (a body that
      // never ends one, a call's whole rest of the scripts).
      const std::int32_t unpaid = last - start;
      if (unpaid > kTokensPerStep && !stopping(engine)) spendSteps(engine, unpaid / kTokensPerStep);
      break;
    }
    previous = runStatement(engine, start, last, previous, stringFlag);
    if (stopping(engine)) break;
    if (engine.tokens.kind[last] == TokenKind::Semicolon && previous == kReturnMarker) break;
  }
}

double executeStatement(ScriptEngine& engine, std::int32_t first, std::int32_t last,
                        double previous, bool& stringFlag) {
  return runStatement(engine, first, last, previous, stringFlag);
}

double statementTable(ScriptEngine& engine, std::int32_t first, std::int32_t last,
                      double previous, bool& stringFlag) {
  double& result = frameResult(engine);

  switch (engine.tokens.kind[first]) {
    case TokenKind::KwVoid:
    case TokenKind::KwNum:
    case TokenKind::KwString:
      return typeWordStatement(engine, first, last, stringFlag);

    case TokenKind::KwReturn: {
      Evaluation value = evaluate(engine, first + 1, stringFlag);
      frameResult(engine) = value.value;
      return kReturnMarker;
    }

    case TokenKind::KwIf: {
      if (first + 2 > last) return 0;
      Evaluation condition = evaluate(engine, first + 2, stringFlag);  // after "if" "("
      if (truth(condition.value))
        runStatement(engine, condition.end + 1, last, condition.value, stringFlag);
      return condition.value;
    }

    case TokenKind::KwElse:
      if (truth(previous)) return 0;
      runStatement(engine, first + 1, last, 1, stringFlag);
      return 1;

    case TokenKind::KwWhile: {
      if (first + 2 > last) return result;
      double bodyPrevious = previous;
      for (int rounds = 0;; ++rounds) {
        Evaluation condition = evaluate(engine, first + 2, stringFlag);
        if (!truth(condition.value) || rounds == kWhileRounds || stopping(engine)) break;
        bodyPrevious = runStatement(engine, condition.end + 1, last, bodyPrevious, stringFlag);
      }
      return frameResult(engine);
    }

    case TokenKind::KwFor:
      return result;

    default: {
      Evaluation value = evaluate(engine, first, stringFlag);
      frameResult(engine) = value.value;
      return value.value;
    }
  }
}
