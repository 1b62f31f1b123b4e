// The tokens of pass 1, kept so that the final pass replays them instead of scanning again.
#pragma once

#include <cstddef>

// Each token as one byte of kind and the bytes of its value, if it has one.
struct TokenCache {
  unsigned char* bytes = nullptr;
  std::size_t capacity = 0;
  unsigned char* end = nullptr;         // where the next kept token goes
  unsigned char* room = nullptr;        // the last place where the longest token still fits
  const unsigned char* next = nullptr;  // the next token to replay
  bool recording = false;  // pass 1: every token scanned is kept
  bool complete = false;   // pass 1 kept all its tokens up to the end of the text
  bool replaying = false;  // the final pass reads the kept tokens
};

// Beyond this the final pass scans the text again rather than hold more (a source that fills
// the image keeps some hundred kilobytes).
inline constexpr std::size_t kMostCachedBytes = std::size_t{2} << 20;

struct Assembler;

// Pass 1 keeps the tokens of a text of `length` characters; the final pass replays them if
// all were kept, else scans. Returns whether the pass needs the scanner.
bool startTokens(Assembler& as, bool finalPass, std::size_t length);
// After the call: the tokens are released.
void releaseTokens(TokenCache& cache);
