// "SelectCom": a port text "0" stops polling; any other closes the port and opens COM<port>.
#include "livedata/select_com.h"

#include <cstring>

#include "livedata/serial_port.h"
#include "platform/ui.h"

namespace {

struct CheckText {
  SerialError error;
  const char* text;
};

// What the check before the open tells the user; other failures are an unknown problem.
constexpr CheckText kCheckTexts[] = {
    {SerialError::NoDevice, "Error - Port not availible"},
    {SerialError::InUse, "Error - Port in use"},
};

void showError(platform::Ui* ui, const char* text) {
  if (ui) ui->messageBox(text, "Error", platform::Buttons::Ok, platform::Icon::None);
}

const char* checkText(SerialError error) {
  for (const CheckText& c : kCheckTexts)
    if (c.error == error) return c.text;
  return "Error - unknown port problem";
}

}  // namespace

void selectCom(CSerial& serial, platform::Ui* ui, std::uint8_t& portSelected, const char* port) {
  if (std::strcmp(port, "0") == 0) {
    portSelected = 0;
    return;
  }
  portSelected = 1;
  serial.Close();
  char device[4096];
  serialDeviceName(port, device, sizeof device);
  // Tells the user early why the port will not open; the open goes ahead regardless.
  const SerialError check = checkPort(device);
  if (check != SerialError::None) showError(ui, checkText(check));
  serial.Open(device);
  if (!serial.isOpen()) showError(ui, "CSerial::Open - Unable to open port\n");
  serial.Configure(38400, 8, kParityNone, kStopOne);
}
