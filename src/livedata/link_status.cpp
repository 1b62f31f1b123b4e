// The link's state from the poll's counts, and its texts.
#include "livedata/link_status.h"

#include <cstdio>
#include <cstring>

#include "livedata/select_com.h"
#include "livedata/serial_port.h"

namespace {

// ORDER LinkState.
constexpr const char* kLinkWords[] = {"off", "ok", "no-reply", "lost", "playback", "playback end"};

}  // namespace

// Judges a poll as a whole: one reply ends both runs, so 5 missed of 6 adds 5 to the total and
// sets missedInRow to 0. A poll that asked nothing counts as silent.
void countPoll(LinkStats& stats, int asked, int missed) {
  stats.missed += missed;
  if (missed < asked) {
    stats.missedInRow = 0;
    stats.silentPolls = 0;
    return;
  }
  stats.missedInRow += missed;
  // Stops at the limit, which is all linkState tests, so a long silence cannot overflow it.
  if (stats.silentPolls < kSilentPollsForNoReply) ++stats.silentPolls;
}

// The order is the priority: an unselected port is Off even if the link is lost, and Lost hides
// NoReply. The playback states never come from here.
LinkState linkState(bool portSelected, const SerialLink& link, const LinkStats& stats) {
  if (!portSelected) return LinkState::Off;
  if (link.lost) return LinkState::Lost;
  if (stats.silentPolls >= kSilentPollsForNoReply) return LinkState::NoReply;
  return LinkState::Ok;
}

const char* linkWord(LinkState state) { return kLinkWords[static_cast<int>(state)]; }

void formatLinkStatus(LinkState state, const LinkStats& stats, char* out, std::size_t capacity) {
  switch (state) {
    case LinkState::Off: std::snprintf(out, capacity, "not polling"); break;
    case LinkState::Ok: std::snprintf(out, capacity, "%s: 38400 8N1, polling", stats.port); break;
    case LinkState::NoReply:
      std::snprintf(out, capacity, "%s: no reply (%ld missed)", stats.port, stats.missedInRow);
      break;
    case LinkState::Lost: std::snprintf(out, capacity, "%s: port lost", stats.port); break;
    case LinkState::Playback: std::snprintf(out, capacity, "playback"); break;
    case LinkState::PlaybackEnd: std::snprintf(out, capacity, "playback end"); break;
  }
}

void selectLivePort(CSerial& serial, platform::Ui* ui, std::uint8_t& portSelected,
                    SerialLink& link, LinkStats& stats, const char* port) {
  selectCom(serial, ui, portSelected, port);
  // "0" leaves the link and its counts as they were.
  if (std::strcmp(port, "0") == 0) return;
  resetLink(link);
  // Must precede the name, because it clears stats.port as well.
  stats = LinkStats{};
  // At most 26 characters of the port keep the name within its 32 bytes.
  std::snprintf(stats.port, sizeof stats.port, "COM%.26s", port);
  if (!serial.isOpen()) link.lost = true;  // no device to talk to
}
