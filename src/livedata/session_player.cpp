// Answers from a recorded session, and the clock that paces its polls on the desktop.
#include "livedata/session_player.h"

#include <cstdio>

namespace {

// The reply of the next record from the cursor whose request is `request`; the records passed
// over are mismatches. No such record: one mismatch, the cursor stays.
int take(SessionPlayer& player, std::int16_t request) {
  const SessionTable& table = player.table;
  // With the cursor at 5 and the match at 7, records 5 and 6 count as two mismatches and the
  // cursor moves to 8.
  for (std::int32_t at = player.cursor; at < table.count; ++at) {
    if (table.records[at].request != request) continue;
    player.mismatches += at - player.cursor;
    player.cursor = at + 1;
    return table.records[at].reply;
  }
  // Leaving the cursor in place keeps an unknown request from using up the rest of the session;
  // later requests can still match.
  ++player.mismatches;
  return kNoByte;
}

double sessionMs(const SessionPlayer& player, std::int32_t at) {
  const SessionTable& table = player.table;
  // Must come before the clamp: an empty table has no record 0, and its length is asked for with
  // index -1.
  if (table.count == 0) return 0;
  if (at >= table.count) at = table.count - 1;
  // Widened to double before subtracting, so distant times cannot overflow 32 bits.
  return static_cast<double>(table.records[at].timeMs) - table.records[0].timeMs;
}

// Indexed by PlaybackPace. The 0 for Fastest is not multiplied by: advancePlayback returns before
// it gets here.
constexpr double kPaceFactors[kPlaybackPaceCount] = {1.0, 4.0, 0.0};

}  // namespace

SessionRead startPlayback(SessionPlayer& player, const char* path) {
  // Stopping first means a failed read leaves the player not playing.
  stopPlayback(player);
  const SessionRead read = readSession(path, player.table);
  if (read != SessionRead::Ok) return read;
  player.playing = true;
  rewindPlayback(player);
  return read;
}

void stopPlayback(SessionPlayer& player) {
  player.playing = false;
  player.awaiting = false;
  player.paused = false;
}

void rewindPlayback(SessionPlayer& player) {
  player.cursor = 0;
  player.mismatches = 0;
  player.awaiting = false;
  player.held = kNoByte;
  player.clockMs = 0;
}

void playRequest(SessionPlayer& player, std::int64_t value) {
  // The mask keeps the low byte, so 321 is looked up as 65 and -1 as 255. The result can never
  // equal kNoByte, so a write never takes a record whose request is "-".
  player.held = static_cast<std::int16_t>(take(player, static_cast<std::int16_t>(value & 0xFF)));
  player.awaiting = true;
}

int playReply(SessionPlayer& player) {
  // Clearing the flag hands the held reply out once; a second read without a new write searches
  // for a "-" record instead.
  if (player.awaiting) {
    player.awaiting = false;
    return player.held;
  }
  return take(player, kNoByte);
}

double nextRecordMs(const SessionPlayer& player) { return sessionMs(player, player.cursor); }

double sessionLengthMs(const SessionPlayer& player) {
  return sessionMs(player, player.table.count - 1);
}

bool advancePlayback(SessionPlayer& player, double elapsedMs) {
  if (!player.playing || player.paused || playbackEnded(player)) return false;
  if (player.pace == PlaybackPace::Fastest) {
    player.clockMs = nextRecordMs(player);
    return true;
  }
  // At 4x, 250 ms of wall time moves the clock by 1000 ms. Zero or negative elapsed time leaves it
  // where it is.
  if (elapsedMs > 0) player.clockMs += elapsedMs * kPaceFactors[static_cast<int>(player.pace)];
  return player.clockMs >= nextRecordMs(player);
}

void seekPlayback(SessionPlayer& player, double ms) {
  if (ms < 0) ms = 0;
  // The search only runs forward, so going back means starting over, which also clears the
  // mismatches. Going forward keeps the cursor, and the records before the new time are still
  // played.
  if (ms < player.clockMs) rewindPlayback(player);
  player.clockMs = ms;
}

void formatPlaybackStatus(const SessionPlayer& player, char* out, std::size_t capacity) {
  const double length = sessionLengthMs(player) / 1000.0;
  if (playbackEnded(player)) {
    std::snprintf(out, capacity, "playback end, %.1f s, %lld mismatches", length,
                  static_cast<long long>(player.mismatches));
    return;
  }
  std::snprintf(out, capacity, "playback %.1f s of %.1f s%s, %lld mismatches",
                nextRecordMs(player) / 1000.0, length, player.paused ? " (paused)" : "",
                static_cast<long long>(player.mismatches));
}
