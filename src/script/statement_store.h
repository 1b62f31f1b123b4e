// Compiled blocks: a block that runs often is split once into its statements, each decided by
// its first token, and run from there as one flat list. The storage is fixed, filled by
// appending and emptied only with the tokens.
#pragma once

#include <cstdint>

struct Chain;
struct ChainStep;

inline constexpr int kStatementOps = 65536;

enum class StatementCode : std::uint8_t {
  Expression,   // evaluated from its first token; the frame's result
  Block,        // "{": the block after it, one level of nesting deeper
  If,           // the condition after "if" "(", the body when it holds
  Else,         // the body when the previous value is not true
  While,        // the condition before each round, the body after it
  Return,       // evaluated from the next token into the frame; the return marker
  FrameResult,  // "for", or a "while" too short for a condition: the frame's result
  Nothing,      // nothing left of it, or an "if" too short for a condition: 0
  Table,        // the statement table's own (type words)
  BlockEnd,     // closes a block's list: the steps the walk pays for the tokens after it
};

inline constexpr std::int32_t kBodyNotYet = -1;   // the body has not run yet
inline constexpr std::int32_t kBodyApart = -2;    // no room: the body runs from its tokens

struct StatementOp {
  StatementCode code;
  bool semicolon;         // ends with ";", where the return marker ends the block
  std::int32_t first;     // its first token
  std::int32_t last;      // the ";" or "}" that ends it
  std::int32_t steps;     // what running it pays; BlockEnd: the unpaid tail's steps
  // If, Else, While: the op of the statement they run and the token it starts at, both set
  // when it first runs; a body found elsewhere later runs from its tokens. Block: the first op
  // of its block's list once the block has one.
  std::int32_t body;
  std::int32_t bodyAt;
  // The evaluation it runs (from its first token, or after "if" "(", "while" "(", "return"),
  // once its chain is quick and at most three levels deep: that chain's steps, run in place.
  // Such a chain is never compiled again, so the steps stay its own.
  const ChainStep* quick;
  std::int32_t quickLevels;
  bool quickNever;  // its chain is of another kind
  // Or, once its chain is one lone call: that chain, run directly while it holds at the
  // present symbol count (a chain compiled again leaves it behind, and it is taken anew).
  const Chain* loneCall;
};

struct StatementStore {
  StatementOp ops[kStatementOps];
  std::int32_t opCount;
};
