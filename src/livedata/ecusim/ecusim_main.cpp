// karvelo-ecusim: answers the live-data requests of Karvelo from a small engine model, on a
// pseudo-terminal that a COM<n> link in the current directory names.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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
    "  --jitter MS,PCT     answer PCT % of requests late by up to MS milliseconds more; a late\n"
    "                      reply holds back the ones behind it, as a busy unit does\n"
    "  --seed S            the jitter's seed (default 1): the same seed, the same delays\n"
    "  --silent            never answer\n"
    "  --garbage           answer with random bytes, and one unasked byte after each\n"
    "  --hangup-after N    hang the line up after N requests (the device goes away)\n"
    "  --stall-after N     stop reading the line after N requests\n"
    "  --log FILE          append every request code received to FILE, one per line\n"
    "  --sent-log FILE     append every reply sent to FILE, one per line: the byte, the request\n"
    "                      code it answers (- for an unasked byte), the milliseconds from the\n"
    "                      request's arrival to the reply leaving, and the milliseconds the\n"
    "                      jitter added\n"
    "  --quiet             print nothing but errors\n";

// The handler only sets this flag; the main loop tests it and does the clean-up, since little else
// may be done inside a signal handler.
volatile sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// Microseconds from the monotonic clock, so that setting the system time neither delays nor
// releases waiting replies.
std::int64_t nowUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A small seeded generator (xorshift64*): the same seed gives the same delays on every run.
struct Random {
  std::uint64_t state;
  // The + 1 keeps seed 0 from producing the all-zero state, which xorshift can never leave.
  explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }
  // 0 to n - 1.
  std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : (next() >> 11) % n; }
};

struct Options {
  char link[4096] = "COM1";
  ReplyTable replies;
  int lateMs = 0;
  int jitterMs = 0;   // a late reply comes up to this much later
  int jitterPct = 0;  // share of requests answered late
  long seed = 1;
  bool silent = false;
  bool garbage = false;
  // For this and `stallAfter`, 0 means never.
  long hangupAfter = 0;
  long stallAfter = 0;
  const char* log = nullptr;
  const char* sentLog = nullptr;
  bool quiet = false;
};

// Walks the arguments once; `v` is the argument after the current one, and each option that takes
// a value steps `i` past it. An unknown option, a missing value or a malformed one ends in false,
// on which main prints the usage.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    // Accepts a whole decimal number of 0 or more with nothing after it. On failure `i` may
    // already have moved, but `a` still names the same option, so no later branch matches and
    // parsing ends in the final `return false`.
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
      // Limited to a minute while still a long, so the cast to int cannot lose digits.
      o.lateMs = static_cast<int>(n > 60000 ? 60000 : n);
    } else if (std::strcmp(a, "--jitter") == 0 && v) {
      // Splits "20,30" at the comma into 20 ms and 30 %. Too long a time is cut to a minute, but a
      // share outside 0 to 100 is refused.
      char* end = nullptr;
      long ms = std::strtol(v, &end, 10);
      if (end == v || *end != ',') return false;
      const char* pct = end + 1;
      long share = std::strtol(pct, &end, 10);
      if (end == pct || *end != '\0' || ms < 0 || share < 0 || share > 100) return false;
      o.jitterMs = static_cast<int>(ms > 60000 ? 60000 : ms);
      o.jitterPct = static_cast<int>(share);
      ++i;
    } else if (std::strcmp(a, "--seed") == 0 && number(n)) {
      o.seed = n;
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

constexpr int kPendingCapacity = 4096;

// Replies waiting for their time, in the order of their requests: one that is late holds back
// those behind it.
struct Pending {
  // These arrays form one ring with a shared index: the oldest reply is at `head`, and the next
  // free slot is `head` + `count` wrapped at the capacity. With `head` 4090 and `count` 10, the
  // next reply goes to slot 4.
  std::int64_t due[kPendingCapacity];
  std::int64_t asked[kPendingCapacity];  // when its request arrived
  std::int64_t jitter[kPendingCapacity]; // what --jitter added to its delay
  int code[kPendingCapacity];            // the request it answers; -1 unasked
  std::uint8_t byte[kPendingCapacity];
  int head = 0, count = 0;
  std::int64_t lastDue = 0;
  void push(std::int64_t when, std::int64_t arrived, std::int64_t added, int request, std::uint8_t b) {
    if (count == kPendingCapacity) return;  // a line this far behind loses replies
    // Due times never decrease along the queue, so the sender can stop at the first reply that is
    // not due. A reply wanted at 120 ms behind one due at 500 ms is moved to 500 ms.
    if (when < lastDue) when = lastDue;
    lastDue = when;
    int at = (head + count) % kPendingCapacity;
    due[at] = when;
    asked[at] = arrived;
    jitter[at] = added;
    code[at] = request;
    byte[at] = b;
    ++count;
  }
};

// Our own link is the only one removed: never a file the user made.
void removeLink(const char* link, const char* target) {
  char buffer[4096];
  // readlink adds no terminating zero, hence the byte kept free for it. It fails for anything that
  // is not a link, which is then left alone.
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
  // lstat looks at the link itself, so a link left over from an earlier run is found and replaced
  // even when its terminal no longer exists.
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
  // Writing to a closed pipe, for instance stdout, then returns an error instead of ending the
  // process before the link is removed.
  signal(SIGPIPE, SIG_IGN);

  std::FILE* log = o.log ? std::fopen(o.log, "a") : nullptr;
  std::FILE* sentLog = o.sentLog ? std::fopen(o.sentLog, "a") : nullptr;
  if (!o.quiet) {
    std::printf("karvelo-ecusim: %s -> %s\n", o.link, line.slavePath);
    std::fflush(stdout);
  }

  // Static because the ring takes over 100 KB, which is better kept off the stack.
  static Pending pending;
  Random jitter(static_cast<std::uint64_t>(o.seed));
  const std::int64_t start = nowUs();
  long requests = 0;
  bool stalled = false, hungUp = false;
  // Starts from a fixed value and is separate from `jitter`, so --garbage sends the same bytes on
  // each run and does not shift the delays that --seed selects.
  std::uint32_t noise = 0x12345678u;
  auto random = [&]() {
    noise = noise * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(noise >> 16);
  };

  while (!gStop) {
    // Waits at most 100 ms, or less when the oldest reply is due sooner. The time left is rounded
    // up to whole milliseconds, 1500 us to 2 ms, so that poll does not wake just before the reply
    // is due and spin. An overdue reply gives 0.
    int wait = 100;
    if (pending.count > 0) {
      std::int64_t left = (pending.due[pending.head] - nowUs() + 999) / 1000;
      wait = left < 0 ? 0 : left > 100 ? 100 : static_cast<int>(left);
    }
    // After a hang-up or stall the process stays until a signal arrives, neither reading nor
    // sending, so replies still queued stay unsent. A stalled line remains open.
    if (hungUp || stalled) {
      poll(nullptr, 0, 100);
      continue;
    }
    pollfd p{line.master, POLLIN, 0};
    poll(&p, 1, wait);

    std::uint8_t in[256];
    ssize_t got = read(line.master, in, sizeof in);
    // Each byte is one request. A read that failed or found nothing gives `got` <= 0 and skips the
    // loop; a hang-up or stall drops the rest of the batch.
    for (ssize_t i = 0; i < got && !hungUp && !stalled; ++i) {
      std::uint8_t code = in[i];
      ++requests;
      if (log) {
        std::fprintf(log, "%u\n", code);
        std::fflush(log);
      }
      if (!o.silent) {
        const std::int64_t now = nowUs();
        const double seconds = static_cast<double>(now - start) / 1e6;
        std::uint8_t reply = o.garbage ? random()
                                       : channelByte(engineAt(seconds), o.replies.channel[code],
                                                     o.replies.constant[code]);
        std::int64_t added = 0;
        // The first draw decides whether this reply is late: a share of 30 accepts 0 to 29 out of
        // 100. Only then does a second draw set the delay, in microseconds, so --jitter 20,30 adds
        // 1 to 20000 us.
        if (o.jitterPct > 0 && static_cast<int>(jitter.below(100)) < o.jitterPct)
          added = 1 + static_cast<std::int64_t>(jitter.below(std::uint64_t(o.jitterMs) * 1000));
        const std::int64_t due = now + std::int64_t{o.lateMs} * 1000 + added;
        pending.push(due, now, added, code, reply);
        // The unasked byte has the same due time and is queued directly behind the reply, so it
        // follows it on the line.
        if (o.garbage) pending.push(due, now, added, -1, random());
      }
      // Counted for --silent too. The reply to the last request has been queued by now, but the
      // sending below is skipped once the line is closed.
      if (o.hangupAfter > 0 && requests >= o.hangupAfter) {
        closeLine(line);
        hungUp = true;
        if (!o.quiet) std::printf("karvelo-ecusim: hung up after %ld requests\n", requests);
        std::fflush(stdout);
      }
      if (o.stallAfter > 0 && requests >= o.stallAfter) stalled = true;
    }

    // Every reply that is due leaves in one write, as a unit catching up sends its backlog.
    std::uint8_t out[kPendingCapacity];
    int due = 0;
    const std::int64_t now = nowUs();
    // Stops at the first reply that is not yet due. `due` cannot pass `pending.count`, which never
    // exceeds the capacity, so `out` is large enough.
    while (!hungUp && due < pending.count && pending.due[(pending.head + due) % kPendingCapacity] <= now) {
      out[due] = pending.byte[(pending.head + due) % kPendingCapacity];
      ++due;
    }
    ssize_t sent = due > 0 ? write(line.master, out, static_cast<std::size_t>(due)) : 0;
    // Only the bytes the line accepted leave the queue. After a short write the rest is tried
    // again on the next pass, and after a failed one, where `sent` is -1, nothing is removed.
    for (ssize_t k = 0; k < sent; ++k) {
      if (sentLog) {
        const int at = pending.head;
        const double held = static_cast<double>(now - pending.asked[at]) / 1000.0;
        const double added = static_cast<double>(pending.jitter[at]) / 1000.0;
        if (pending.code[at] < 0)
          std::fprintf(sentLog, "%u - %.3f %.3f\n", pending.byte[at], held, added);
        else
          std::fprintf(sentLog, "%u %d %.3f %.3f\n", pending.byte[at], pending.code[at], held, added);
      }
      pending.head = (pending.head + 1) % kPendingCapacity;
      --pending.count;
    }
    if (sentLog && sent > 0) std::fflush(sentLog);
  }

  // `slavePath` keeps its text after closeLine, so the link is recognised and removed after a
  // hang-up as well.
  removeLink(o.link, line.slavePath);
  closeLine(line);
  if (log) std::fclose(log);
  if (sentLog) std::fclose(sentLog);
  return 0;
}
