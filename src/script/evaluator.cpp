// Expression evaluator: left to right with no precedence, every binary operator taking the
// whole rest of the expression as its right operand.
#include <cmath>

#include "script/argument_readings.h"
#include "script/host_call.h"
#include "script/interpreter.h"

namespace {

constexpr std::int32_t kExpressionReach = 4095;  // tokens an evaluation may walk

// Comparisons as the scripts know them: with a NaN on either side "==", ">" and ">=" hold.
bool unordered(double a, double b) { return a != a || b != b; }

double combine(ScriptEngine& engine, TokenKind op, double left, double right, bool dry) {
  switch (op) {
    case TokenKind::Equal: return unordered(left, right) || left == right ? 1 : 0;
    case TokenKind::Greater: return unordered(left, right) || left > right ? 1 : 0;
    case TokenKind::GreaterEqual: return unordered(left, right) || left >= right ? 1 : 0;
    case TokenKind::Less: return !unordered(left, right) && left < right ? 1 : 0;
    case TokenKind::LessEqual: return !unordered(left, right) && left <= right ? 1 : 0;
    case TokenKind::BitAnd: return integerConversion(left) & integerConversion(right);
    case TokenKind::BitOr: return integerConversion(left) | integerConversion(right);
    case TokenKind::Times: return left * right;
    case TokenKind::Divide: return left / right;
    case TokenKind::Plus: return left + right;
    case TokenKind::Minus: return left - right;
    case TokenKind::ShiftRight: return integerConversion(left) >> (integerConversion(right) & 31);
    case TokenKind::ShiftLeft:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(integerConversion(left))
                                       << (integerConversion(right) & 31));
    case TokenKind::Power: return std::pow(left, right);
    case TokenKind::Remainder: {
      std::int32_t a = integerConversion(left), b = integerConversion(right);
      if (b == 0) {
        if (!dry) scriptLog(engine, kRemainderByZero);
        return 0;
      }
      if (b == -1) return 0;  // also the smallest integer, whose quotient would not fit
      return a % b;
    }
    default: return 0;
  }
}

bool isTerminator(TokenKind kind) {
  return kind == TokenKind::Semicolon || kind == TokenKind::Comma ||
         kind == TokenKind::RightBrace || kind == TokenKind::RightParen;
}

struct NestingGuard {
  ScriptEngine& engine;
  explicit NestingGuard(ScriptEngine& e) : engine(e) { ++engine.evaluationNesting; }
  ~NestingGuard() { --engine.evaluationNesting; }
  bool exceeded() const { return engine.evaluationNesting > kMaxEvaluationNesting; }
};

}  // namespace

Evaluation evaluate(ScriptEngine& engine, std::int32_t first, bool& stringFlag, bool dry) {
  NestingGuard guard(engine);
  if (guard.exceeded()) {
    if (!dry && first < engine.tokenCount)
      scriptLog(engine, kNestedTooDeeply, engine.tokens.slots[first].text);
    return {0, first};
  }
  const TokenBuffer& tokens = engine.tokens;
  const std::int32_t count = engine.tokenCount;
  bool dryFlag = false;
  bool& flag = dry ? dryFlag : stringFlag;
  double current = 0;

  for (std::int32_t pos = first;;) {
    if (pos - first > kExpressionReach || pos >= count) return {current, pos};
    const TokenKind kind = tokens.kind[pos];
    switch (kind) {
      case TokenKind::Semicolon:
      case TokenKind::Comma:
      case TokenKind::RightBrace:
      case TokenKind::RightParen:
        return {current, pos};

      case TokenKind::LeftBrace:
        if (!dry) current = runBlock(engine, pos + 1, count - (pos + 1), flag);
        return {current, pos};

      case TokenKind::LeftParen: {
        if (lookupToken(engine, pos - 1) >= 0) {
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

      case TokenKind::Assign: {
        Evaluation rest = evaluate(engine, pos + 1, flag, dry);
        if (!dry && !stopping(engine)) assignToToken(engine, pos - 1, rest.value, flag);
        return rest;
      }

      case TokenKind::LogicalAnd:
      case TokenKind::LogicalOr: {
        bool decided = kind == TokenKind::LogicalAnd ? !truth(current) : truth(current);
        Evaluation rest = evaluate(engine, pos + 1, flag, dry || decided);
        double value = decided ? (kind == TokenKind::LogicalOr ? 1 : 0) : (truth(rest.value) ? 1 : 0);
        return {value, rest.end};
      }

      case TokenKind::Equal:
      case TokenKind::Greater:
      case TokenKind::GreaterEqual:
      case TokenKind::Less:
      case TokenKind::LessEqual:
      case TokenKind::BitAnd:
      case TokenKind::BitOr:
      case TokenKind::Times:
      case TokenKind::Divide:
      case TokenKind::Plus:
      case TokenKind::Minus:
      case TokenKind::ShiftRight:
      case TokenKind::ShiftLeft:
      case TokenKind::Power:
      case TokenKind::Remainder: {
        Evaluation rest = evaluate(engine, pos + 1, flag, dry);
        return {combine(engine, kind, current, rest.value, dry), rest.end};
      }

      case TokenKind::Increment:
      case TokenKind::Decrement: {
        const double step = kind == TokenKind::Increment ? 1 : -1;
        std::int32_t after = lookupToken(engine, pos + 1);
        if (after >= 0) {
          ScriptSymbol& symbol = engine.symbols.entries[after];
          if (!dry && !stopping(engine)) symbol.value += step;
          current = symbol.value;
          pos += 2;
          continue;
        }
        std::int32_t before = lookupToken(engine, pos - 1);
        if (before >= 0) {
          ScriptSymbol& symbol = engine.symbols.entries[before];
          current = symbol.value;
          if (!dry && !stopping(engine)) symbol.value += step;
        }
        ++pos;
        continue;
      }

      case TokenKind::PassedOver:
        ++pos;
        continue;

      case TokenKind::Number:
      case TokenKind::Hex:
        current = tokens.number[pos];
        ++pos;
        continue;

      case TokenKind::String:
        current = tokenTextReference(pos);
        flag = true;
        ++pos;
        continue;

      default:  // a name, keywords included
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
