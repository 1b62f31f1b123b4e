// CSerial over POSIX termios: a non-blocking descriptor whose transfers wait with poll() for
// their time-out.
#include "livedata/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

struct BaudCode {
  std::uint32_t rate;
  speed_t code;
};

// Rates the line can be set to.
constexpr BaudCode kBaudRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// What a failed open of the device says about it, from the platform's code.
SerialError openError(int code) {
  // ENOENT, ENODEV, ENXIO and ENOTDIR all mean that no usable device stands behind the name. EBUSY
  // comes from openExclusive's refused lock or from the driver.
  switch (code) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return SerialError::NoDevice;
    case EBUSY:
#if EWOULDBLOCK != EBUSY
    // Compiled just where the two codes differ, since a repeated case label would not compile.
    case EWOULDBLOCK:
#endif
      return SerialError::InUse;
    default:
      return SerialError::OpenFailed;
  }
}

// Milliseconds on a clock that never jumps.
std::int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A poll() wait for what is left of a time-out.
int pollWait(std::int64_t leftMs) { return leftMs < INT_MAX ? static_cast<int>(leftMs) : INT_MAX; }

// nanosleep writes the unslept rest back into `t`, so a sleep broken by a signal goes on with what
// was left instead of starting over.
void sleepMs(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Opens the device for reading and writing, held by this opener alone; -1 with errno set.
int openExclusive(const char* device) {
  // O_NONBLOCK keeps the open from waiting for a carrier, O_NOCTTY keeps the line from becoming
  // the process's controlling terminal, and O_CLOEXEC keeps the descriptor out of programs started
  // by exec.
  int fd = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    // Set after the close, which may change errno itself; openError turns this code into InUse.
    errno = EBUSY;
    return -1;
  }
  return fd;
}

}  // namespace

// During destruction the virtual call resolves to CSerial::Close, and on a closed port it does
// nothing.
CSerial::~CSerial() { Close(); }

// Makes the same exclusive open as Open and gives it up at once, so the answer holds for that
// moment alone. A port this process already has open through CSerial also reports InUse, which is
// why selectCom closes its port before asking.
SerialError checkPort(const char* device) {
  int fd = openExclusive(device);
  if (fd < 0) return openError(errno);
  ::close(fd);
  return SerialError::None;
}

SerialError CSerial::Open(const char* device) {
  if (port_ >= 0) return SerialError::AlreadyOpen;
  int fd = openExclusive(device);
  if (fd < 0) return openError(errno);
  ioctl(fd, TIOCEXCL);  // later openers are refused by the driver too
  // Stored before the line is set up, so a device that refuses the settings still counts as open
  // and Close will release it.
  port_ = fd;
  lastEvent_ = 0;
  const SerialError result = setNonBlockingReads();
  applyDefaultConfig();
  return result;
}

// A read returns at once with what has arrived.
SerialError CSerial::setNonBlockingReads() {
  termios t{};
  if (tcgetattr(port_, &t) != 0) return SerialError::SettingsRefused;
  // With both at zero, a read on an empty line returns 0 instead of waiting for a first byte;
  // transfer accepts that as well as EAGAIN.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(port_, TCSANOW, &t) != 0) return SerialError::SettingsRefused;
  return SerialError::None;
}

// The device's default line: raw bytes, receiver on, modem lines ignored. Failures are ignored.
void CSerial::applyDefaultConfig() {
  termios t{};
  if (tcgetattr(port_, &t) != 0) return;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  // Written again because cfmakeraw may set VMIN to 1.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(port_, TCSANOW, &t);
}

SerialError CSerial::Close() {
  if (port_ < 0) return SerialError::None;
  // Exclusive mode belongs to the terminal, not to this descriptor, so it is lifted while the
  // descriptor is still valid.
  ioctl(port_, TIOCNXCL);
  const bool closed = ::close(port_) == 0;
  // Cleared even when close reports an error: the number may be reused by another file, and a
  // second close would hit that one.
  port_ = -1;
  return closed ? SerialError::None : SerialError::LineFailed;
}

// Changes a local copy of the line's current settings and hands it over in one tcsetattr, so a
// BadSetting return leaves the device untouched. Settings not named here, such as the raw mode
// from applyDefaultConfig, carry over.
SerialError CSerial::Configure(std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                               std::uint8_t stopBits) {
  if (port_ < 0) return SerialError::Closed;
  termios t{};
  if (tcgetattr(port_, &t) != 0) return SerialError::SettingsRefused;

  const BaudCode* rate = nullptr;
  for (const BaudCode& b : kBaudRates)
    if (b.rate == baud) rate = &b;
  // The byteSize limits also guard the index into kSizes below: 5 to 8 become 0 to 3, so 8 picks
  // CS8.
  if (!rate || byteSize < 5 || byteSize > 8 || parity > kParitySpace || stopBits > kStopTwo)
    return SerialError::BadSetting;

  cfsetispeed(&t, rate->code);
  cfsetospeed(&t, rate->code);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[byteSize - 5];
  t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
  // CMSPAR makes the parity bit constant: with PARODD it is 1 (mark), without it 0 (space).
  switch (parity) {
    case kParityOdd: t.c_cflag |= PARENB | PARODD; break;
    case kParityEven: t.c_cflag |= PARENB; break;
    case kParityMark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case kParitySpace: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (parity != kParityNone)
    t.c_iflag |= INPCK;
  else
    t.c_iflag &= ~INPCK;
  // termios knows one or two stop bits, so kStopOneAndHalf takes the two-bit setting.
  if (stopBits == kStopOne)
    t.c_cflag &= ~CSTOPB;
  else
    t.c_cflag |= CSTOPB;
  if (tcsetattr(port_, TCSANOW, &t) != 0) return SerialError::SettingsRefused;
  return SerialError::None;
}

// Looks at the input queue first, then polls until bytes arrive, the line fails or the deadline
// passes. A zero time-out amounts to that first look. On Timeout lastEvent() keeps its earlier
// value, so it has a meaning just after None.
SerialError CSerial::WaitEvent(std::uint32_t timeoutMs) {
  if (port_ < 0) return SerialError::Closed;
  // Received characters are the one event a POSIX line shows without reading it; a hang-up
  // counts as a line error.
  auto check = [&](short revents) {
    int waiting = 0;
    // Tested before the hang-up flags, so bytes that came in before a hang-up are still announced
    // and can be read.
    if (ioctl(port_, FIONREAD, &waiting) == 0 && waiting > 0)
      lastEvent_ = kEventRxChar;
    else if (revents & (POLLHUP | POLLERR))
      lastEvent_ = kEventError;
    else
      return false;
    return true;
  };
  if (check(0)) return SerialError::None;

  const std::int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    // Recomputed from the fixed deadline on each pass, so signals and early wake-ups do not
    // lengthen the wait.
    const std::int64_t left = deadline - nowMs();
    if (left <= 0) return SerialError::Timeout;
    pollfd p{port_, POLLIN, 0};
    int n = ::poll(&p, 1, pollWait(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return SerialError::LineFailed;
    }
    if (n == 0) continue;
    if (check(p.revents)) return SerialError::None;
    // POLLHUP and POLLERR have already ended the wait in `check`. For POLLNVAL poll returns at
    // once, and without this pause the loop would spin until the deadline.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) sleepMs(1);  // nothing to wait on but time
  }
}

SerialError CSerial::Write(const void* buffer, std::uint32_t length, std::uint32_t* count,
                           std::uint32_t timeoutMs) {
  // The cast is for the shared signature; in the Out direction transfer just reads from the
  // buffer.
  return transfer(Direction::Out, static_cast<std::uint8_t*>(const_cast<void*>(buffer)), length,
                  count, timeoutMs);
}

SerialError CSerial::Read(void* buffer, std::uint32_t length, std::uint32_t* count,
                          std::uint32_t timeoutMs) {
  return transfer(Direction::In, static_cast<std::uint8_t*>(buffer), length, count, timeoutMs);
}

// Both directions make one attempt through `step`. A read ends there, and finding nothing is None
// with a count of 0; a write with bytes left waits for room and tries again until its deadline.
SerialError CSerial::transfer(Direction direction, std::uint8_t* buffer, std::uint32_t length,
                              std::uint32_t* count, std::uint32_t timeoutMs) {
  std::uint32_t localCount = 0;
  if (!count) count = &localCount;
  *count = 0;
  if (port_ < 0) return SerialError::Closed;

  const bool out = direction == Direction::Out;
  // A read completes with what has arrived; a write when all its bytes have moved.
  std::uint32_t done = 0;
  bool hungUp = false;
  // Moves what the line takes now; false when the line failed.
  auto step = [&]() {
    // `done` lives outside the lambda, so a later call resumes behind the bytes already moved.
    while (done < length) {
      ssize_t n = out ? ::write(port_, buffer + done, length - done)
                      : ::read(port_, buffer + done, length - done);
      if (n > 0) {
        done += static_cast<std::uint32_t>(n);
        // One successful read is enough; a caller that wants more calls again, as takeArrived does
        // after a full chunk.
        if (!out) break;
        continue;
      }
      if (n == 0) {  // nothing yet, or the end of a line that hung up
        // A read gives 0 both for an empty line and for one that hung up; a poll that does not
        // wait tells them apart.
        pollfd p{port_, POLLIN, 0};
        hungUp = ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
        break;
      }
      if (errno == EINTR) continue;
      // The line has no room or no data at present, which is not a failure; the code after `step`
      // decides whether to wait.
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return false;
    }
    return true;
  };
  SerialError result = SerialError::None;
  if (!step()) {
    result = SerialError::LineFailed;
  } else if (hungUp) {
    result = SerialError::LineFailed;
  } else if (done < length && out) {
    const std::int64_t deadline = nowMs() + timeoutMs;
    for (;;) {
      const std::int64_t left = deadline - nowMs();
      if (left <= 0) {
        result = SerialError::Timeout;
        break;
      }
      pollfd p{port_, POLLOUT, 0};
      int n = ::poll(&p, 1, pollWait(left));
      if (n < 0) {
        if (errno == EINTR) continue;
        result = SerialError::LineFailed;
        break;
      }
      if (n == 0) continue;
      if (!step()) {
        result = SerialError::LineFailed;
        break;
      }
      // Checked before the hang-up flags, so a write whose last byte was accepted succeeds even if
      // the line dropped in the same round.
      if (done == length) break;
      if (hungUp || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        result = SerialError::LineFailed;
        break;
      }
    }
  }
  *count = done;
  return result;
}

void serialDeviceName(const char* port, char* out, std::size_t capacity) {
  if (capacity == 0) return;
  out[0] = '\0';
  std::size_t length = std::strlen(port);
  // "COM", 26 characters and the terminator take 30 bytes, which fits `name`.
  if (length > 26) return;
  char name[32];
  std::snprintf(name, sizeof name, "COM%s", port);
  struct stat st{};
  // lstat looks at the link itself, so a symlink with a missing target is still chosen and the
  // failure shows up when the device is opened.
  if (lstat(name, &st) == 0) {
    std::snprintf(out, capacity, "%s", name);
    return;
  }
  // Stops growing once it reaches 100000, so a long row of digits cannot overflow it. Text "3"
  // gives /dev/ttyS2, while "0", an empty text or one with other characters falls back to the COM
  // name.
  long number = 0;
  bool digits = length > 0;
  for (std::size_t i = 0; i < length && digits; ++i) {
    if (port[i] < '0' || port[i] > '9') digits = false;
    else if (number < 100000) number = number * 10 + (port[i] - '0');
  }
  if (digits && number >= 1)
    std::snprintf(out, capacity, "/dev/ttyS%ld", number - 1);
  else
    std::snprintf(out, capacity, "%s", name);
}
