// The binary operators' values, shared by the evaluator and the chains it compiles.
#pragma once

#include <cmath>

#include "script/argument_readings.h"
#include "script/interpreter.h"

// Comparisons as the scripts know them: with a NaN on either side "==", ">" and ">=" hold.
inline bool unordered(double a, double b) { return a != a || b != b; }

// A binary operator's value (a remainder by zero is logged unless dry).
inline double combineOperands(ScriptEngine& engine, TokenKind op, double left, double right,
                              bool dry) {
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
