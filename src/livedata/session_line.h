// The line the poll and the scripts' "serialWrite" and "serialRead" talk to: the real port,
// or a session being played; either may be recorded as it is used.
#pragma once

#include <cstdint>

#include "livedata/serial_exchange.h"
#include "livedata/session_file.h"
#include "livedata/session_player.h"

class CSerial;

struct SessionLine {
  SessionWriter writer;  // recording, beside whatever the line is
  SessionPlayer player;  // playing: the file stands in for the port, which is left alone
};

// "serialWrite" on the line.
void sendOnLine(SessionLine& line, CSerial& serial, SerialLink& link, std::int64_t value);
// "serialRead" on the line: 0 to 255, -1 for none in time.
int awaitOnLine(SessionLine& line, CSerial& serial, SerialLink& link);
// Both, for one exchange of the poll.
int exchangeOnLine(SessionLine& line, CSerial& serial, SerialLink& link, std::uint8_t request);
// Microseconds on the steady clock, the recording's time base.
std::int64_t lineClockUs();
