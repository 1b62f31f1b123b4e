// Process start time from the kernel's record of the process.
#include "shell/qt/startup_clock.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

double millisecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat: start time in clock ticks after boot.
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char line[1024] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = '\0';
  const char* p = std::strrchr(line, ')');  // the command name may hold blanks
  if (!p) return -1;
  unsigned long long start = 0;
  int field = 2;
  for (const char* s = p + 1; *s && field < 22; ++s)
    if (*s == ' ' && ++field == 22) std::sscanf(s + 1, "%llu", &start);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (now.tv_sec + now.tv_nsec / 1e9 - start / ticks) * 1000.0;
}
