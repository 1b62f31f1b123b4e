// The exchange of a request for its reply: drop late replies, wait on the line, never sleep.
#include "livedata/serial_exchange.h"

#include <chrono>

#include "livedata/serial_port.h"

namespace {

constexpr std::uint32_t kChunk = 64;
// A line that keeps sending is cut off after this many chunks: noise must not hold the poll.
constexpr int kDrainChunks = 16;

std::int64_t nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Errors that mean the line is gone, not merely quiet or slow.
bool portGone(SerialError error) {
  return error != SerialError::None && error != SerialError::Timeout;
}

// A unit that dropped requests owes nothing once the horizon has passed without an empty wait.
void forgetOldDebts(SerialLink& link, std::int64_t now) {
  if (link.owed > 0 && now - link.lastEmptyUs > std::int64_t{kOwedReplyHorizonMs} * 1000)
    link.owed = 0;
}

// Takes every byte that has arrived: how many, and the newest. -1 when the line is gone.
int takeArrived(CSerial& serial, SerialLink& link, int& newest) {
  std::uint8_t buffer[kChunk];
  int total = 0;
  for (int i = 0; i < kDrainChunks; ++i) {
    std::uint32_t got = 0;
    if (portGone(serial.Read(buffer, kChunk, &got, kSerialReadLimitMs))) {
      link.lost = true;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<int>(got);
    newest = buffer[got - 1];
    if (got < kChunk) break;
  }
  return total;
}

}  // namespace

void resetLink(SerialLink& link) { link = SerialLink{}; }

void sendRequest(CSerial& serial, SerialLink& link, std::int64_t value) {
  const std::int64_t now = nowUs();
  forgetOldDebts(link, now);
  link.awaiting = false;
  int newest = 0;
  const int dropped = takeArrived(serial, link, newest);
  if (dropped > 0) link.owed = dropped >= link.owed ? 0 : link.owed - dropped;
  const std::uint8_t byte = static_cast<std::uint8_t>(value & 0xFF);
  if (portGone(serial.Write(&byte, 1, nullptr, kSerialWriteLimitMs))) {
    link.lost = true;
    return;
  }
  link.awaiting = true;
}

int awaitReply(CSerial& serial, SerialLink& link) {
  const bool asked = link.awaiting;
  link.awaiting = false;
  const std::int64_t deadline = nowUs() + std::int64_t{kReplyWaitMs} * 1000;
  int reply = -1;
  bool anyByte = false;
  for (;;) {
    int newest = 0;
    const int got = takeArrived(serial, link, newest);
    if (got < 0) break;
    if (got > 0) {
      anyByte = true;
      if (got > link.owed) {  // past what was owed: the newest byte answers this request
        reply = newest;
        link.owed = 0;
        break;
      }
      link.owed -= got;
      continue;  // more may have arrived meanwhile
    }
    const std::int64_t left = deadline - nowUs();
    if (left <= 0) break;
    const auto waitMs = static_cast<std::uint32_t>((left + 999) / 1000);
    const SerialError error = serial.WaitEvent(waitMs);
    if (error == SerialError::Timeout) continue;  // one last look, then the deadline ends the wait
    if (portGone(error) || serial.lastEvent() == kEventError) {
      link.lost = true;
      break;
    }
  }
  if (reply < 0 && asked && !link.lost) {
    if (link.owed < kOwedReplyLimit) ++link.owed;
    if (!anyByte) link.lastEmptyUs = nowUs();
  }
  return reply;
}

int exchangeByte(CSerial& serial, SerialLink& link, std::uint8_t request) {
  sendRequest(serial, link, request);
  return awaitReply(serial, link);
}
