// A recorded session of the serial line: the file's lines, written while recording and read
// back into a fixed table for playback.
//   karvelo-session 1
//   T REQUEST REPLY      T ms since the recording started; REQUEST, REPLY 0..255 or "-"
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

inline constexpr const char* kSessionHeader = "karvelo-session 1";
// Records a session holds: more than three hours of polls at four a second with hooks.
inline constexpr std::int32_t kSessionCapacity = 1 << 18;
// No byte: a write with no read after it, or a read with no write before it.
inline constexpr std::int16_t kNoByte = -1;

struct SessionRecord {
  std::int32_t timeMs = 0;
  std::int16_t request = kNoByte;
  std::int16_t reply = kNoByte;
};

// The records of a session file. The table is allocated at the first read and kept.
struct SessionTable {
  std::unique_ptr<SessionRecord[]> records;
  std::int32_t count = 0;
  std::int32_t skippedLines = 0;  // garbage, cut or beyond the capacity
};

enum class SessionRead { Ok, Missing, NotASession };

// Reads `path`. A line that is not three well-formed fields ending in a line feed is skipped
// (a file cut mid-line loses only its last line); a first line other than the header refuses
// the file and leaves the table empty.
SessionRead readSession(const char* path, SessionTable& table);
// The same on text in memory.
SessionRead readSessionText(const char* text, std::size_t length, SessionTable& table);

// One record as its line, "T REQUEST REPLY\n", into `out`; the length written.
int formatSessionRecord(const SessionRecord& record, char* out, std::size_t capacity);

// The file being recorded: lines are written as exchanges complete and flushed per poll.
struct SessionWriter {
  std::FILE* file = nullptr;
  std::int64_t startUs = 0;     // when the recording started
  std::int16_t pending = kNoByte;  // a request written, its reply not read yet
  std::int32_t pendingMs = 0;
  std::int64_t lines = 0;
};

// Creates `path` (emptied) and writes the header; false when it cannot be created.
bool startSessionWriter(SessionWriter& writer, const char* path, std::int64_t nowUs);
// "serialWrite" went out: a write still waiting for its read is written with reply "-".
void noteSessionWrite(SessionWriter& writer, std::int64_t nowUs, std::int64_t value);
// "serialRead" came back with `reply` (-1: none in time): completes the pending write, or a
// record with request "-".
void noteSessionRead(SessionWriter& writer, std::int64_t nowUs, int reply);
// The end of a poll: every completed line reaches the file.
void flushSessionWriter(SessionWriter& writer);
// Writes a pending request with reply "-", flushes and closes.
void stopSessionWriter(SessionWriter& writer);
inline bool recording(const SessionWriter& writer) { return writer.file != nullptr; }
