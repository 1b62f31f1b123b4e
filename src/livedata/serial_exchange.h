// One request byte for one reply byte with the engine unit: the only place where the poll and
// the scripts' "serialWrite" and "serialRead" move bytes over the line.
#pragma once

#include <cstdint>

class CSerial;

// How long a request waits for its reply.
inline constexpr int kReplyWaitMs = 15;
// A line that left a reply wait empty is taken to owe those replies for this long after the
// last such wait; a unit that dropped requests is in step again after it.
inline constexpr int kOwedReplyHorizonMs = 1000;
// More owed replies than this are not counted: a unit silent this long is simply not there.
inline constexpr int kOwedReplyLimit = 1000;

// What the line owes: the unit answers every request, in order, some of them late. The bytes
// that come before the reply to the newest request are the replies it owed, and are dropped.
struct SerialLink {
  int owed = 0;                   // replies not yet seen to requests whose wait ran out
  std::int64_t lastEmptyUs = 0;   // when a wait last ended without any byte arriving
  bool awaiting = false;          // a request went out; its reply is not taken yet
  bool lost = false;              // hang-up, removed device or no port, since the selection
};

// A fresh line: after "SelectCom" with a port.
void resetLink(SerialLink& link);

// "serialWrite": drops what waits on the line (late replies), then sends the low 8 bits of
// `value` with a 5000 ms limit.
void sendRequest(CSerial& serial, SerialLink& link, std::int64_t value);
// "serialRead": the reply to the last request, 0 to 255, as soon as it arrives and at most
// 15 ms on; where several bytes wait the newest is the reply. -1: none in time.
int awaitReply(CSerial& serial, SerialLink& link);
// Both, for one exchange of the poll.
int exchangeByte(CSerial& serial, SerialLink& link, std::uint8_t request);
