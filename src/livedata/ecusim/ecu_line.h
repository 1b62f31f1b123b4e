// The simulator's side of the serial line: a pseudo-terminal whose other end a port link names.
#pragma once

struct EcuLine {
  int master = -1;
  int slave = -1;           // held open so the line survives the program closing its port
  char slavePath[128] = {};
};

// Opens a raw pseudo-terminal; false with errno when it cannot.
bool openLine(EcuLine& line);
// Hangs the line up: the program's port sees the device go away.
void closeLine(EcuLine& line);
