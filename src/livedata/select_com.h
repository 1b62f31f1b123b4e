// "SelectCom": the polling switch and the port, the user told why a port will not open.
#pragma once

#include <cstdint>

class CSerial;

namespace platform {
class Ui;
}

// `portSelected` is the polling switch (LiveState::portSelected); `ui` shows the port's
// messages (none: they are not shown). The exchanges of "serialWrite" and "serialRead" are in
// serial_exchange.h.
void selectCom(CSerial& serial, platform::Ui* ui, std::uint8_t& portSelected, const char* port);
