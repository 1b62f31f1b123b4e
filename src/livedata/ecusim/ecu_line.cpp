// Pseudo-terminal for the simulator.
#include "ecu_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool openLine(EcuLine& line) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  if (grantpt(master) != 0 || unlockpt(master) != 0) {
    close(master);
    return false;
  }
  const char* name = ptsname(master);
  if (!name) {
    close(master);
    return false;
  }
  // Copied at once, because ptsname returns a static buffer that a later call may overwrite.
  std::snprintf(line.slavePath, sizeof line.slavePath, "%s", name);
  int slave = open(line.slavePath, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    close(master);
    return false;
  }
  termios t{};
  if (tcgetattr(slave, &t) == 0) {  // raw until the program sets the line up itself
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
  }
  // Non-blocking, so that the main loop can read after every poll, even one that timed out, and a
  // write to a full line returns instead of hanging.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  line.master = master;
  line.slave = slave;
  return true;
}

// Resetting both descriptors to -1 makes a second call harmless, as happens at exit after a
// hang-up.
void closeLine(EcuLine& line) {
  if (line.master >= 0) close(line.master);
  if (line.slave >= 0) close(line.slave);
  line.master = line.slave = -1;
}
