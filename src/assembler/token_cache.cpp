// Pass 1 scans its tokens and keeps them; the final pass replays what pass 1 kept.
#include "token_cache.h"

#include <cstdlib>

#include "assembler.h"
#include "grammar.hpp"
#include "token_replay.h"

void keepLast(TokenCache& cache, int token, const ZYYSTYPE& value, const Assembler& as) {
  if (cache.capacity - cache.length < kLongestKeptToken) {
    std::size_t grown = cache.capacity * 2;
    if (grown > kMostCachedBytes) grown = kMostCachedBytes;
    auto* bytes = grown > cache.capacity ? static_cast<unsigned char*>(std::realloc(cache.bytes, grown)) : nullptr;
    if (!bytes) {  // the final pass scans the text again
      cache.recording = false;
      return;
    }
    cache.bytes = bytes;
    cache.capacity = grown;
  }
  putToken(cache, token, value, as);
  if (token == ZYYEOF) {
    cache.complete = true;
    cache.recording = false;
  }
}

bool startTokens(Assembler& as, bool finalPass, std::size_t length) {
  TokenCache& cache = as.tokens;
  cache.next = 0;
  cache.replaying = finalPass && cache.complete;
  if (cache.replaying) return false;
  cache.length = 0;
  cache.complete = false;
  cache.recording = !finalPass;
  if (cache.recording && !cache.bytes) {
    // Kept tokens take fewer bytes than their text as a rule; the room grows if not.
    std::size_t first = length + 64;
    if (first > kMostCachedBytes) first = kMostCachedBytes;
    cache.bytes = static_cast<unsigned char*>(std::malloc(first));
    cache.capacity = cache.bytes ? first : 0;
    if (!cache.bytes) cache.recording = false;
  }
  return true;
}

void releaseTokens(TokenCache& cache) {
  std::free(cache.bytes);
  cache = TokenCache{};
}
