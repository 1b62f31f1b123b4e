// Compiled expressions: an evaluation that runs often is walked once into a flat chain of
// steps (every operator taking the rest, so a chain is its levels one after the other) and run
// from there. The storage is fixed, filled by appending and emptied only with the tokens.
#pragma once

#include <cstdint>

enum class TokenKind : std::uint8_t;
enum class SymbolKind : std::uint8_t;

inline constexpr int kChainSteps = 65536;
inline constexpr int kChainGuards = 65536;
inline constexpr int kChains = 16384;
inline constexpr int kChainArguments = 32768;
// Levels a chain holds in itself; the rest of a longer expression is evaluated on its own.
inline constexpr int kChainLevels = 16;

enum class ChainCode : std::uint8_t {
  Constant,     // a number token: its value
  Text,         // a string literal: its text reference, the string flag set
  Read,         // a name read as a primary
  Group,        // "(" opening a grouping
  Call,         // "(" after a name that has an entry
  Prefix,       // "++" or "--" before a name that has an entry
  Postfix,      // "++" or "--" after one
  StepNothing,  // "++" or "--" with neither
  End,          // a terminator, the reach, or the end of the tokens: the level stops here
  Brace,        // "{": the block after it runs, and the level stops here
  Operator,     // "=", "&&", "||" or a binary operator: the next level is its rest
};

// The primary an Operator or End step reads first, taken into the step.
enum class ChainOperand : std::uint8_t {
  None,
  Constant,  // value
  Symbol,    // a name whose entry the compile found: operandAt is the entry
  Name,      // a name that had none: operandAt is its token
};

struct ChainStep {
  ChainCode code;
  TokenKind kind;         // Operator: which one; Prefix, Postfix: Increment or Decrement
  bool restApart;         // Operator: its rest is evaluated on its own (too many levels)
  bool closed;            // Call: its ")" was found
  ChainOperand operand;
  std::int32_t position;  // the token
  // Group, Call: where the walk stopped inside it; Prefix, Postfix: the symbol; Read: its
  // entry, or -1; "=": the target's entry, or -1; "&&", "||": the end of the rest that a
  // decided one walks over.
  std::int32_t aux;
  std::int32_t operandAt;  // Call: the name's first entry
  double value;  // Constant, or a Constant operand
  std::int32_t firstArgument;  // Call: its arguments as the compile found them
  std::int32_t argumentCount;
  // A quick chain's operand: where its value and its kind are read (a symbol's own, or the
  // step's constant and a number kind).
  const double* operandValue;
  const SymbolKind* operandKind;
};

// A call's argument: its first token and where its evaluation stopped.
struct ChainArgument {
  std::int32_t start;
  std::int32_t end;
  // Its evaluation's chain once that is quick and at most three levels deep, run in place (as a
  // statement's own quick chain is); quickNever once it is of another kind.
  const ChainStep* quick;
  std::int32_t quickLevels;
  bool quickNever;
};

struct Chain {
  std::int32_t first;       // the evaluation's first token
  std::int32_t end;         // where it stops
  std::int32_t firstStep;
  std::int32_t firstGuard;  // tokens that named no symbol when a choice of the walk read them
  std::int32_t guardCount;
  std::int32_t validAt;     // the symbol count at which all of them were last seen unknown
  std::int32_t depth;       // nesting levels its walk reaches, dry walks included
  // Only operands and operators that neither call, nor group, nor decide: no guards, nothing
  // that looks at the nesting, run by the short runner.
  bool plain;
  // Plain, with no operand that named no symbol when compiled (which would be read by name,
  // to log it): its operands read where operandValue and operandKind point.
  bool quick;
  std::int32_t levels;  // a plain chain's steps: its operators and its End
  // One call and nothing else ("f(...)" as a statement or an argument).
  bool loneCall;
};

// An evaluation is compiled once it has run this many times before (the start-up run, which
// runs most evaluations once, then pays no compile). Tests set 0 (compile at once) or
// kNeverCompile to compare both ways.
inline constexpr std::int32_t kCompileAfter = 1;
inline constexpr std::int32_t kNeverCompile = 0x7FFFFFFF;
inline constexpr std::int32_t kNotCompiled = -0x7FFFFFFF - 1;
// Set in a token's chain entry when the chain is plain and at most kChainLevels deep, so that
// evaluate can run it without looking at the chain first.
inline constexpr std::int32_t kPlainChainMark = 1 << 30;

// The token entry of a compiled chain, and the chain it names.
inline std::int32_t chainEntry(std::int32_t index, bool plain) {
  return index + 1 + (plain ? kPlainChainMark : 0);
}
inline std::int32_t chainOfEntry(std::int32_t entry) { return (entry & (kPlainChainMark - 1)) - 1; }

struct ChainStore {
  ChainStep steps[kChainSteps];
  std::int32_t guards[kChainGuards];
  Chain chains[kChains];
  ChainArgument arguments[kChainArguments];
  std::int32_t argumentCount;
  std::int32_t stepCount;
  std::int32_t guardCount;
  std::int32_t chainCount;
  bool compiling;          // a compile's dry walks are running: every evaluation interprets
  bool guardsOverflowed;
  std::int32_t nestingPeak;  // the deepest evaluation nesting seen while compiling
  std::int32_t compileAfter;  // kCompileAfter unless a test says otherwise
};
