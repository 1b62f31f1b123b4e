// The parser's next token: replayed from pass 1's tokens in the final pass, else scanned.
// Inline, since the parser asks once per token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "assembler.h"
#include "grammar.hpp"
#include "scanner.h"

// What follows a kept token's kind byte.
enum TokenPayload : std::uint8_t {
  kNoPayload,
  kNumberPayload,  // the value, 4 bytes
  kSymbolPayload,  // the symbol's address
  kStringPayload,  // the text's length, then the text
  kFormPayload,    // an operand keyword's form, 1 byte
  kRowPayload,     // a mnemonic's row or a bit number, 1 byte
  kLineEnd,        // nothing, but replaying it counts a line
};

// The kind byte is the token itself: the grammar numbers its tokens from 0.
static_assert(XNBL < 256, "a token must fit in a kind byte");

struct PayloadTable {
  TokenPayload of[256];  // by token
};
inline constexpr PayloadTable kPayloads = [] {
  PayloadTable table{};
  table.of[NUMBER] = kNumberPayload;
  table.of[IDENT] = kSymbolPayload;
  table.of[STRING] = kStringPayload;
  table.of[EOL] = kLineEnd;
  for (int t = T_A; t <= T_PSWL; ++t) table.of[t] = kFormPayload;
  for (int t = T_BIT; t <= XNBL; ++t) table.of[t] = kRowPayload;
  return table;
}();

// The longest kept token but a string: a kind byte and a symbol's address.
inline constexpr std::size_t kLongestKeptToken = 1 + sizeof(AssemblySymbol*);

// Keeps a token other than a string at `at`, where the longest fits; returns where the next
// one goes.
inline unsigned char* putToken(unsigned char* at, int token, const ZYYSTYPE& value) {
  *at++ = static_cast<std::uint8_t>(token);
  switch (kPayloads.of[token]) {
    case kNumberPayload:
      std::memcpy(at, &value.num, sizeof value.num);
      at += sizeof value.num;
      break;
    case kSymbolPayload:
      std::memcpy(at, &value.sym, sizeof value.sym);
      at += sizeof value.sym;
      break;
    case kFormPayload:
      *at++ = value.op.form;
      break;
    case kRowPayload:
      *at++ = static_cast<std::uint8_t>(value.row);
      break;
    default:
      break;
  }
  return at;
}

// Pass 1 at a string or at the end of the room: more room, or the end of the keeping.
void keepLast(TokenCache& cache, int token, const ZYYSTYPE& value, const Assembler& as);
// Pass 1 kept the end of the source: the final pass may replay.
void endKeeping(TokenCache& cache);

// Replaying does what scanning did besides the token: each identifier asks the host again,
// each line end counts a line, a string is the last string again.
[[gnu::always_inline]] inline int nextToken(ZYYSTYPE* value, Assembler& as) {
  TokenCache& cache = as.tokens;
  if (!cache.replaying) {
    int token = scanToken(value, as.scanner);
    if (cache.recording) {
      if (kPayloads.of[token] != kStringPayload && cache.end <= cache.room)
        cache.end = putToken(cache.end, token, *value);
      else
        keepLast(cache, token, *value, as);
      if (token == ZYYEOF) endKeeping(cache);
    }
    return token;
  }
  if (cache.next == cache.end) return ZYYEOF;
  const unsigned char* at = cache.next;
  const std::uint8_t kind = *at++;
  switch (kPayloads.of[kind]) {
    case kNumberPayload:
      std::memcpy(&value->num, at, sizeof value->num);
      at += sizeof value->num;
      break;
    case kSymbolPayload:
      std::memcpy(&value->sym, at, sizeof value->sym);
      at += sizeof value->sym;
      refreshsymbol(*value->sym);
      break;
    case kStringPayload:
      std::memcpy(&as.stringLength, at, sizeof as.stringLength);
      as.stringText = reinterpret_cast<const char*>(at + sizeof as.stringLength);
      at += sizeof as.stringLength + as.stringLength;
      break;
    case kFormPayload:
      value->op = operandOf(static_cast<Form>(*at++));
      break;
    case kRowPayload:
      value->row = *at++;
      break;
    case kLineEnd:
      ++as.line;
      break;
    default:
      break;
  }
  cache.next = at;
  return kind;
}
