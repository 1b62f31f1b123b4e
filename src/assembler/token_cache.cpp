// Pass 1 scans its tokens and keeps them; the final pass replays what pass 1 kept.
#include "token_cache.h"

#include <cstdlib>

#include "assembler.h"
#include "grammar.hpp"
#include "token_replay.h"

namespace {

void setRoom(TokenCache& cache, unsigned char* bytes, std::size_t capacity, std::size_t used) {
  cache.bytes = bytes;
  cache.capacity = capacity;
  cache.end = bytes + used;
  cache.room = bytes + capacity - kLongestKeptToken;
}

}  // namespace

void keepLast(TokenCache& cache, int token, const ZYYSTYPE& value, const Assembler& as) {
  if (cache.end > cache.room) {
    std::size_t grown = cache.capacity * 2;
    if (grown > kMostCachedBytes) grown = kMostCachedBytes;
    auto* bytes = grown > cache.capacity ? static_cast<unsigned char*>(std::realloc(cache.bytes, grown)) : nullptr;
    if (!bytes) {  // the final pass scans the text again
      cache.recording = false;
      return;
    }
    setRoom(cache, bytes, grown, static_cast<std::size_t>(cache.end - cache.bytes));
  }
  cache.end = putToken(cache.end, token, value, as);
  if (token == ZYYEOF) {
    cache.complete = true;
    cache.recording = false;
  }
}

bool startTokens(Assembler& as, bool finalPass, std::size_t length) {
  TokenCache& cache = as.tokens;
  cache.next = cache.bytes;
  cache.replaying = finalPass && cache.complete;
  if (cache.replaying) return false;
  cache.end = cache.bytes;
  cache.complete = false;
  cache.recording = !finalPass;
  if (cache.recording && !cache.bytes) {
    // Kept tokens take fewer bytes than their text as a rule; the room grows if not.
    std::size_t first = length + 64;
    if (first > kMostCachedBytes) first = kMostCachedBytes;
    auto* bytes = static_cast<unsigned char*>(std::malloc(first));
    if (bytes) setRoom(cache, bytes, first, 0);
    else cache.recording = false;
  }
  return true;
}

void releaseTokens(TokenCache& cache) {
  std::free(cache.bytes);
  cache = TokenCache{};
}
