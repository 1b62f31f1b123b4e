// Playing a recorded session: the file stands in for the line. Each request takes the reply
// of the next record with the same request; a read with no write before it takes the next
// record whose request is "-". Skipped records and unmatched requests are mismatches.
#pragma once

#include <cstddef>
#include <cstdint>

#include "livedata/session_file.h"

// The desktop's pace choices; karvelo-batch plays one poll per tick, back to back.
enum class PlaybackPace { Recorded, Times4, Fastest };
inline constexpr int kPlaybackPaceCount = 3;
// ORDER PlaybackPace: the status bar's choice texts.
inline constexpr const char* kPlaybackPaceTexts[kPlaybackPaceCount] = {"1x", "4x", "Fastest"};

struct SessionPlayer {
  SessionTable table;
  bool playing = false;
  std::int32_t cursor = 0;     // the next record not yet taken or skipped
  std::int64_t mismatches = 0;
  bool awaiting = false;       // a request was answered from the file; its read comes next
  std::int16_t held = kNoByte; // that reply
  // The desktop's clock over the session, in ms from its first record.
  PlaybackPace pace = PlaybackPace::Recorded;
  bool paused = false;
  double clockMs = 0;
};

// Reads `path` and starts at its beginning; not playing unless the file was a session.
SessionRead startPlayback(SessionPlayer& player, const char* path);
void stopPlayback(SessionPlayer& player);
// Back to the first record: mismatches and the clock start again.
void rewindPlayback(SessionPlayer& player);
inline bool playbackEnded(const SessionPlayer& player) {
  return player.cursor >= player.table.count;
}

// "serialWrite" while playing.
void playRequest(SessionPlayer& player, std::int64_t value);
// "serialRead" while playing: 0 to 255, or -1 (a reply of "-", or no record matched).
int playReply(SessionPlayer& player);

// Session time in ms from its first record: of the record at the cursor (the next poll) and
// of the last record.
double nextRecordMs(const SessionPlayer& player);
double sessionLengthMs(const SessionPlayer& player);
// The desktop's timer: `elapsedMs` of wall time passed; the clock moves by the pace unless
// paused. True when the next poll is due (always at "Fastest" unless paused or at the end).
bool advancePlayback(SessionPlayer& player, double elapsedMs);
// The position slider: back from the clock restarts from the beginning; the clock is set to
// `ms`, and polls fall due back to back until the records reach it.
void seekPlayback(SessionPlayer& player, double ms);

// The status bar's live part: "playback 12.3 s of 60.0 s, 0 mismatches" or "playback end, ...".
void formatPlaybackStatus(const SessionPlayer& player, char* out, std::size_t capacity);
