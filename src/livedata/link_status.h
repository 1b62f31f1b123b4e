// How the poll's link to the engine unit stands, and the status bar's text for it.
#pragma once

#include <cstddef>

#include "livedata/serial_exchange.h"

class CSerial;

namespace platform {
class Ui;
}

// Polls in a row without any reply before the link counts as not answering.
inline constexpr int kSilentPollsForNoReply = 3;

// Playback states: a session stands in for the port (session_player.h).
enum class LinkState { Off, Ok, NoReply, Lost, Playback, PlaybackEnd };

// Counted over the poll's own requests; the hooks' exchanges do not count.
struct LinkStats {
  long missed = 0;       // requests without their reply since the port was selected
  long missedInRow = 0;  // requests without their reply since the last one that had it
  int silentPolls = 0;   // polls in a row in which no request got its reply
  char port[32] = {};    // the selected port as the user names it: "COM1"
  char shown[96] = {};   // the status text as last shown
};

// After one poll in which `missed` of its `asked` requests had no reply in time.
void countPoll(LinkStats& stats, int asked, int missed);
LinkState linkState(bool portSelected, const SerialLink& link, const LinkStats& stats);
// "off", "ok", "no-reply", "lost", "playback", "playback end": karvelo-batch's word for it.
const char* linkWord(LinkState state);
// The status bar's text: "COM1: 38400 8N1, polling", "COM1: no reply (N missed)",
// "COM1: port lost" or "not polling".
void formatLinkStatus(LinkState state, const LinkStats& stats, char* out, std::size_t capacity);

// "SelectCom": the polling switch and the port (select_com.h); a port starts a fresh link.
void selectLivePort(CSerial& serial, platform::Ui* ui, std::uint8_t& portSelected,
                    SerialLink& link, LinkStats& stats, const char* port);
