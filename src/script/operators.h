// What an evaluation's walk does at each kind of token, and the binary operators' values:
// one table for the evaluator and the chains it compiles.
#pragma once

#include <cmath>

#include "script/argument_readings.h"
#include "script/interpreter.h"

// The walk's step at a token, one for each of the evaluator's rules.
enum class WalkStep : std::uint8_t {
  Terminator,  // "}", ";", "," or ")": the evaluation ends here
  Brace,       // "{": the block after it runs, and the evaluation ends
  Paren,       // "(": a call or a grouping
  Assign,      // "=": the rest is assigned to the token before
  Logical,     // "&&", "||": the rest evaluated unless the current value decides
  Binary,      // the operators that combine the current value with the rest's
  Step,        // "++", "--"
  PassedOver,  // "*=", "/=", "+=", "-=", "!", "~"
  Number,      // a decimal or hexadecimal number
  Text,        // a string literal
  Name,        // any other word, keywords included
};

constexpr WalkStep walkStepOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Semicolon:
    case TokenKind::Comma:
    case TokenKind::RightBrace:
    case TokenKind::RightParen: return WalkStep::Terminator;
    case TokenKind::LeftBrace: return WalkStep::Brace;
    case TokenKind::LeftParen: return WalkStep::Paren;
    case TokenKind::Assign: return WalkStep::Assign;
    case TokenKind::LogicalAnd:
    case TokenKind::LogicalOr: return WalkStep::Logical;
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
    case TokenKind::Remainder: return WalkStep::Binary;
    case TokenKind::Increment:
    case TokenKind::Decrement: return WalkStep::Step;
    case TokenKind::PassedOver: return WalkStep::PassedOver;
    case TokenKind::Number:
    case TokenKind::Hex: return WalkStep::Number;
    case TokenKind::String: return WalkStep::Text;
    default: return WalkStep::Name;
  }
}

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
