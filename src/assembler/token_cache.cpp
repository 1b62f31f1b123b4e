// Pass 1 scans its tokens and keeps them; the final pass replays what pass 1 kept.
#include "token_cache.h"

#include <cstdlib>
#include <cstring>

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
  // A string keeps its text: its length, then its characters.
  const std::size_t text = token == STRING ? sizeof as.stringLength + as.stringLength : 0;
  while (static_cast<std::size_t>(cache.room - cache.end) < text || cache.end > cache.room) {
    const auto used = static_cast<std::size_t>(cache.end - cache.bytes);
    std::size_t grown = cache.capacity * 2;
    if (grown > kMostCachedBytes) grown = kMostCachedBytes;
    unsigned char* bytes = nullptr;
    if (grown > cache.capacity)
      bytes = static_cast<unsigned char*>(std::realloc(cache.bytes, grown));
    if (!bytes) {  // the final pass scans the source again
      cache.recording = false;
      return;
    }
    setRoom(cache, bytes, grown, used);
  }
  if (token == STRING) {
    *cache.end++ = static_cast<unsigned char>(token);
    std::memcpy(cache.end, &as.stringLength, sizeof as.stringLength);
    std::memcpy(cache.end + sizeof as.stringLength, as.stringText, as.stringLength);
    cache.end += text;
    return;
  }
  cache.end = putToken(cache.end, token, value);
}

void endKeeping(TokenCache& cache) {
  cache.complete = cache.recording;
  cache.recording = false;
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
