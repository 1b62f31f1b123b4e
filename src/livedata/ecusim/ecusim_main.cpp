// karvelo-ecusim: answers the live-data requests of Karvelo from a small engine model, on a
// pseudo-terminal that a COM<n> link in the current directory names.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ecu_line.h"
#include "engine_model.h"

namespace {

constexpr char kUsage[] =
    "usage: karvelo-ecusim [options]\n"
    "  --port N            make the link COM<N> in the current directory (default 1)\n"
    "  --link PATH         make the link PATH instead\n"
    "  --reply CODE=VALUE  answer request CODE with a fixed byte, or with a channel:\n"
    "                      column lo-row hi-row column-fraction lo-fraction hi-fraction\n"
    "                      rpm pressure coolant throttle lambda\n"
    "  --late MS           answer every request MS milliseconds late\n"
    "  --silent            never answer\n"
    "  --garbage           answer with random bytes, and one unasked byte after each\n"
    "  --hangup-after N    hang the line up after N requests (the device goes away)\n"
    "  --stall-after N     stop reading the line after N requests\n"
    "  --log FILE          append every request code received to FILE, one per line\n"
    "  --sent-log FILE     append every reply byte sent to FILE, one per line\n"
    "  --quiet             print nothing but errors\n";

volatile sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

std::int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Options {
  char link[4096] = "COM1";
  ReplyTable replies;
  int lateMs = 0;
  bool silent = false;
  bool garbage = false;
  long hangupAfter = 0;
  long stallAfter = 0;
  const char* log = nullptr;
  const char* sentLog = nullptr;
  bool quiet = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto number = [&](long& out) {
      if (!v) return false;
      char* end = nullptr;
      out = std::strtol(v, &end, 10);
      ++i;
      return end != v && *end == '\0' && out >= 0;
    };
    long n = 0;
    if (std::strcmp(a, "--port") == 0 && number(n)) {
      std::snprintf(o.link, sizeof o.link, "COM%ld", n);
    } else if (std::strcmp(a, "--link") == 0 && v) {
      std::snprintf(o.link, sizeof o.link, "%s", v);
      ++i;
    } else if (std::strcmp(a, "--reply") == 0 && v && o.replies.set(v)) {
      ++i;
    } else if (std::strcmp(a, "--late") == 0 && number(n)) {
      o.lateMs = static_cast<int>(n > 60000 ? 60000 : n);
    } else if (std::strcmp(a, "--silent") == 0) {
      o.silent = true;
    } else if (std::strcmp(a, "--garbage") == 0) {
      o.garbage = true;
    } else if (std::strcmp(a, "--hangup-after") == 0 && number(n)) {
      o.hangupAfter = n;
    } else if (std::strcmp(a, "--stall-after") == 0 && number(n)) {
      o.stallAfter = n;
    } else if (std::strcmp(a, "--log") == 0 && v) {
      o.log = v;
      ++i;
    } else if (std::strcmp(a, "--sent-log") == 0 && v) {
      o.sentLog = v;
      ++i;
    } else if (std::strcmp(a, "--quiet") == 0) {
      o.quiet = true;
    } else {
      return false;
    }
  }
  return true;
}

// Replies waiting for their time, oldest first.
struct Pending {
  std::int64_t due[4096];
  std::uint8_t byte[4096];
  int head = 0, count = 0;
  void push(std::int64_t when, std::uint8_t b) {
    if (count == 4096) return;  // a line this far behind loses replies
    int at = (head + count) % 4096;
    due[at] = when;
    byte[at] = b;
    ++count;
  }
};

// Our own link is the only one removed: never a file the user made.
void removeLink(const char* link, const char* target) {
  char buffer[4096];
  ssize_t n = readlink(link, buffer, sizeof buffer - 1);
  if (n < 0) return;
  buffer[n] = '\0';
  if (std::strcmp(buffer, target) == 0) unlink(link);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  EcuLine line;
  if (!openLine(line)) {
    std::fprintf(stderr, "karvelo-ecusim: no pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  struct stat st{};
  if (lstat(o.link, &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      std::fprintf(stderr, "karvelo-ecusim: %s exists and is not a link; left alone\n", o.link);
      return 1;
    }
    unlink(o.link);
  }
  if (symlink(line.slavePath, o.link) != 0) {
    std::fprintf(stderr, "karvelo-ecusim: cannot make %s: %s\n", o.link, std::strerror(errno));
    return 1;
  }
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::FILE* log = o.log ? std::fopen(o.log, "a") : nullptr;
  std::FILE* sentLog = o.sentLog ? std::fopen(o.sentLog, "a") : nullptr;
  if (!o.quiet) {
    std::printf("karvelo-ecusim: %s -> %s\n", o.link, line.slavePath);
    std::fflush(stdout);
  }

  static Pending pending;
  const std::int64_t start = nowMs();
  long requests = 0;
  bool stalled = false, hungUp = false;
  std::uint32_t noise = 0x12345678u;
  auto random = [&]() {
    noise = noise * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(noise >> 16);
  };

  while (!gStop) {
    int wait = 100;
    if (pending.count > 0) {
      std::int64_t left = pending.due[pending.head] - nowMs();
      wait = left < 0 ? 0 : left > 100 ? 100 : static_cast<int>(left);
    }
    if (hungUp || stalled) {
      poll(nullptr, 0, 100);
      continue;
    }
    pollfd p{line.master, POLLIN, 0};
    poll(&p, 1, wait);

    std::uint8_t in[256];
    ssize_t got = read(line.master, in, sizeof in);
    for (ssize_t i = 0; i < got && !hungUp && !stalled; ++i) {
      std::uint8_t code = in[i];
      ++requests;
      if (log) {
        std::fprintf(log, "%u\n", code);
        std::fflush(log);
      }
      if (!o.silent) {
        const double seconds = static_cast<double>(nowMs() - start) / 1000.0;
        std::uint8_t reply = o.garbage ? random()
                                       : channelByte(engineAt(seconds), o.replies.channel[code],
                                                     o.replies.constant[code]);
        pending.push(nowMs() + o.lateMs, reply);
        if (o.garbage) pending.push(nowMs() + o.lateMs, random());
      }
      if (o.hangupAfter > 0 && requests >= o.hangupAfter) {
        closeLine(line);
        hungUp = true;
        if (!o.quiet) std::printf("karvelo-ecusim: hung up after %ld requests\n", requests);
        std::fflush(stdout);
      }
      if (o.stallAfter > 0 && requests >= o.stallAfter) stalled = true;
    }

    while (!hungUp && pending.count > 0 && pending.due[pending.head] <= nowMs()) {
      ssize_t w = write(line.master, &pending.byte[pending.head], 1);
      if (w != 1) break;
      if (sentLog) {
        std::fprintf(sentLog, "%u\n", pending.byte[pending.head]);
        std::fflush(sentLog);
      }
      pending.head = (pending.head + 1) % 4096;
      --pending.count;
    }
  }

  removeLink(o.link, line.slavePath);
  closeLine(line);
  if (log) std::fclose(log);
  if (sentLog) std::fclose(sentLog);
  return 0;
}
