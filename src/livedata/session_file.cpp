// Session files: reading into the fixed record table, writing while recording.
#include "livedata/session_file.h"

#include <cstring>
#include <string>

namespace {

// A session file longer than this is read only this far: the table is full long before.
constexpr std::size_t kSessionFileLimit = std::size_t{64} << 20;
// The largest value SessionRecord's 32-bit time is given; the reader refuses more and the writer
// stops there.
constexpr std::int64_t kLargestTime = 0x7FFFFFFF;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number from `low` to `high` at `at`, or "-" where `dash` allows it (as kNoByte);
// `at` moves past it. False for anything else.
bool readField(const char*& at, const char* end, std::int64_t high, bool dash, std::int64_t& value) {
  if (dash && at < end && *at == '-') {
    ++at;
    value = kNoByte;
    return at == end || *at == ' ';
  }
  if (at == end || !isDigit(*at)) return false;
  value = 0;
  for (int digits = 0; at < end && isDigit(*at); ++at, ++digits) {
    // Ten digits are accepted and an eleventh is refused, so the 64-bit value cannot overflow
    // before `high` is checked. 2147483648 passes here but fails as a time below.
    if (digits >= 10) return false;
    value = value * 10 + (*at - '0');
  }
  return value <= high && (at == end || *at == ' ');
}

// One record line without its line feed (a carriage return before it is allowed).
bool parseRecord(const char* at, const char* end, SessionRecord& record) {
  // Accepts exactly three fields with single spaces between them: "120 65 -" becomes time 120,
  // request 65 and no reply. A second space or a trailing one fails, because readField wants a
  // digit or a dash where a field starts. `record` is written once all three have passed, so the
  // narrowing casts lose nothing.
  if (end > at && end[-1] == '\r') --end;
  std::int64_t time = 0, request = 0, reply = 0;
  if (!readField(at, end, kLargestTime, false, time) || at == end) return false;
  ++at;
  if (!readField(at, end, 255, true, request) || at == end) return false;
  ++at;
  if (!readField(at, end, 255, true, reply) || at != end) return false;
  record.timeMs = static_cast<std::int32_t>(time);
  record.request = static_cast<std::int16_t>(request);
  record.reply = static_cast<std::int16_t>(reply);
  return true;
}

void appendLine(std::FILE* file, std::int64_t& lines, const SessionRecord& record) {
  char line[48];
  const int length = formatSessionRecord(record, line, sizeof line);
  if (length > 0) std::fwrite(line, 1, static_cast<std::size_t>(length), file);
  ++lines;
}

// Clamped at both ends, so a clock reading before the start gives 0 and the result stays a time
// parseRecord accepts. 1234567 microseconds after the start give 1234.
std::int32_t sinceStartMs(const SessionWriter& writer, std::int64_t nowUs) {
  const std::int64_t ms = (nowUs - writer.startUs) / 1000;
  return static_cast<std::int32_t>(ms < 0 ? 0 : ms > kLargestTime ? kLargestTime : ms);
}

}  // namespace

SessionRead readSessionText(const char* text, std::size_t length, SessionTable& table) {
  // Allocated on first use and kept, so later reads fill the same block.
  if (!table.records) table.records = std::make_unique<SessionRecord[]>(kSessionCapacity);
  // Emptied before any check, so a refused text leaves no records of an earlier session counted.
  table.count = 0;
  table.skippedLines = 0;
  if (text == nullptr || length == 0) return SessionRead::NotASession;  // not even the header
  const char* at = text;
  const char* end = text + length;
  const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', length));
  const std::size_t headerLength = std::strlen(kSessionHeader);
  const char* headerEnd = lineEnd ? lineEnd : end;
  if (headerEnd > at && headerEnd[-1] == '\r') --headerEnd;
  // The lengths are compared first, which keeps memcmp inside the text and refuses a header with
  // anything after it.
  if (static_cast<std::size_t>(headerEnd - at) != headerLength ||
      std::memcmp(at, kSessionHeader, headerLength) != 0)
    return SessionRead::NotASession;
  if (!lineEnd) return SessionRead::Ok;
  for (at = lineEnd + 1; at < end; at = lineEnd + 1) {
    lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (!lineEnd) {  // cut before its line feed: the rest of it may be missing
      // "500 65 20" could be the start of "500 65 200", so such a line is not used even when it
      // would parse.
      ++table.skippedLines;
      break;
    }
    SessionRecord record;
    // Once the table is full the remaining lines are no longer parsed, just counted as skipped.
    if (table.count < kSessionCapacity && parseRecord(at, lineEnd, record))
      table.records[table.count++] = record;
    else
      ++table.skippedLines;
  }
  return SessionRead::Ok;
}

SessionRead readSession(const char* path, SessionTable& table) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    table.count = 0;
    return SessionRead::Missing;
  }
  std::string text;
  char chunk[65536];
  std::size_t got = 0;
  // The limit is tested before each chunk. A line cut by it has no line feed and is counted as
  // skipped by readSessionText.
  while (text.size() < kSessionFileLimit && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    text.append(chunk, got);
  std::fclose(file);
  return readSessionText(text.data(), text.size(), table);
}

int formatSessionRecord(const SessionRecord& record, char* out, std::size_t capacity) {
  char request[8] = "-", reply[8] = "-";
  if (record.request != kNoByte) std::snprintf(request, sizeof request, "%d", record.request & 0xFF);
  if (record.reply != kNoByte) std::snprintf(reply, sizeof reply, "%d", record.reply & 0xFF);
  const int length = std::snprintf(out, capacity, "%d %s %s\n", static_cast<int>(record.timeMs),
                                   request, reply);
  // snprintf returns the length it wanted, so one that reaches `capacity` means a cut line; 0
  // makes appendLine write nothing rather than half a record.
  return length < 0 || static_cast<std::size_t>(length) >= capacity ? 0 : length;
}

bool startSessionWriter(SessionWriter& writer, const char* path, std::int64_t nowUs) {
  // Done before the new file is opened, so the earlier recording is completed and closed even when
  // the new path then fails.
  if (writer.file) stopSessionWriter(writer);
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  writer = SessionWriter{};
  writer.file = file;
  writer.startUs = nowUs;
  std::fprintf(file, "%s\n", kSessionHeader);
  // Puts the header into the file at once, so a reader already recognises it before the first
  // flush of records.
  std::fflush(file);
  return true;
}

// A request is held back until its reply is known, so that both share one line. A second request
// before any reply writes the first with "-" as its reply. Just the low 8 bits are kept, as
// sendRequest sends them: 321 is noted as 65.
void noteSessionWrite(SessionWriter& writer, std::int64_t nowUs, std::int64_t value) {
  if (!writer.file) return;
  if (writer.pending != kNoByte)
    appendLine(writer.file, writer.lines, SessionRecord{writer.pendingMs, writer.pending, kNoByte});
  writer.pending = static_cast<std::int16_t>(value & 0xFF);
  writer.pendingMs = sinceStartMs(writer, nowUs);
}

void noteSessionRead(SessionWriter& writer, std::int64_t nowUs, int reply) {
  if (!writer.file) return;
  const std::int16_t byte = reply < 0 ? kNoByte : static_cast<std::int16_t>(reply & 0xFF);
  // A held request is written with the time it was sent, not the time of the reply. A read without
  // one gets its own line with "-" as the request and the current time.
  if (writer.pending != kNoByte) {
    appendLine(writer.file, writer.lines, SessionRecord{writer.pendingMs, writer.pending, byte});
    writer.pending = kNoByte;
  } else {
    appendLine(writer.file, writer.lines, SessionRecord{sinceStartMs(writer, nowUs), kNoByte, byte});
  }
}

// Pushes out finished lines; a request still waiting for its reply stays in the writer.
void flushSessionWriter(SessionWriter& writer) {
  if (writer.file) std::fflush(writer.file);
}

void stopSessionWriter(SessionWriter& writer) {
  if (!writer.file) return;
  // The last request may never have been answered; it is written now, while the file is still
  // open.
  if (writer.pending != kNoByte)
    appendLine(writer.file, writer.lines, SessionRecord{writer.pendingMs, writer.pending, kNoByte});
  std::fclose(writer.file);
  writer = SessionWriter{};
}
