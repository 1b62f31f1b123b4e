// The live data's switch and state: the port's polling switch, the link, the session line and
// the logged ratios, as "SelectCom", the serial natives and the poll share them.
#pragma once

#include <cstdint>

#include "livedata/afr_log.h"
#include "livedata/link_status.h"
#include "livedata/serial_exchange.h"
#include "livedata/session_line.h"

struct LiveState {
  std::uint8_t portSelected = 0;  // the polling switch: 1 after "SelectCom" chose a port
  bool polling = false;           // a poll is running; ticks that fall due meanwhile are dropped
  SerialLink link;                // what the line owes, whether it is lost
  LinkStats stats;                // how the poll's requests fared
  SessionLine line;               // recording, or a session played in place of the port
  AfrLog afr;                     // input 2 per cell of Fuel Lo and Fuel Hi, while polling
};
