// Milliseconds since this process started, for the start-up measurement
// (KARVELO_STARTUP_REPORT=1 prints it at the first paint; =quit also ends the program then).
#pragma once

double millisecondsSinceProcessStart();
