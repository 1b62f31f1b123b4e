// Every exchange with the engine unit passes here: from the port or the session, into the
// recording.
#include "livedata/session_line.h"

#include <chrono>

// The steady clock is not moved by changes to the wall clock, so two readings can be subtracted;
// one reading alone is no time of day.
std::int64_t lineClockUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void sendOnLine(SessionLine& line, CSerial& serial, SerialLink& link, std::int64_t value) {
  // Noted before the request goes out, so its time leaves out the time the sending takes.
  if (recording(line.writer)) noteSessionWrite(line.writer, lineClockUs(), value);
  if (line.player.playing)
    playRequest(line.player, value);
  else
    sendRequest(serial, link, value);
}

int awaitOnLine(SessionLine& line, CSerial& serial, SerialLink& link) {
  const int reply = line.player.playing ? playReply(line.player) : awaitReply(serial, link);
  if (recording(line.writer)) noteSessionRead(line.writer, lineClockUs(), reply);
  return reply;
}

int exchangeOnLine(SessionLine& line, CSerial& serial, SerialLink& link, std::uint8_t request) {
  // The send must come first: in playback it fetches the reply that the await then hands out.
  sendOnLine(line, serial, link, request);
  return awaitOnLine(line, serial, link);
}
