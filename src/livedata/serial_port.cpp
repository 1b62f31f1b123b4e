// CSerial over POSIX termios. Overlapped ports are non-blocking descriptors whose transfers
// wait with poll() for their time-out; other ports transfer synchronously.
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
#include <cstdio>
#include <cstring>

#include "platform/ui.h"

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

std::uint32_t errnoCode() { return errno != 0 ? static_cast<std::uint32_t>(errno) : EIO; }

// Milliseconds on a clock that never jumps.
std::int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void sleepMs(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Opens the device for reading and writing, held by this opener alone.
int openExclusive(const char* device) {
  int fd = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    errno = EBUSY;
    return -1;
  }
  return fd;
}

}  // namespace

CSerial::~CSerial() { Close(); }

void CSerial::showError(const char* text) {
  if (ui_) ui_->messageBox(text, "Error", platform::Buttons::Ok, platform::Icon::None);
}

// Tells the user early why a port will not open; the open goes ahead regardless.
void CSerial::portCheck(const char* device) {
  int fd = openExclusive(device);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  switch (errno) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      showError("Error - Port not availible");
      break;
    case EBUSY:
    case EWOULDBLOCK:
      showError("Error - Port in use");
      break;
    default:
      showError("Error - unknown port problem");
      break;
  }
}

std::uint32_t CSerial::Open(const char* device, std::uint32_t inQueue, std::uint32_t outQueue,
                            bool overlapped) {
  portCheck(device);
  lastError_ = 0;
  if (port_ >= 0) return lastError_ = kSerialAlreadyInitialized;

  int fd = openExclusive(device);
  if (fd < 0) {
    lastError_ = errnoCode();
    showError("CSerial::Open - Unable to open port\n");
    return lastError_;
  }
  ioctl(fd, TIOCEXCL);  // later openers are refused by the driver too
  port_ = fd;
  overlapped_ = overlapped;
  eventMask_ = 0;
  lastEvent_ = 0;
  eventChar_ = 0;
  // The driver's queues are fixed on POSIX: queue sizes have nothing to set.
  (void)inQueue;
  (void)outQueue;

  if (SetEventMask(kEventBreak | kEventError | kEventRxChar) == 0) SetReadTimeouts(0);
  std::uint32_t result = lastError_;
  applyDefaultConfig();
  if (!overlapped_) {
    int flags = fcntl(port_, F_GETFL);
    if (flags >= 0) fcntl(port_, F_SETFL, flags & ~O_NONBLOCK);
  }
  lastError_ = result;
  return lastError_;
}

// The device's default line: raw bytes, receiver on, modem lines ignored. Failures are ignored.
void CSerial::applyDefaultConfig() {
  termios t{};
  if (tcgetattr(port_, &t) != 0) return;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = readMode_ == 1 ? 1 : 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(port_, TCSANOW, &t);
}

std::uint32_t CSerial::Close() {
  lastError_ = 0;
  if (port_ < 0) return 0;
  ioctl(port_, TIOCNXCL);
  if (::close(port_) != 0) lastError_ = errnoCode();
  port_ = -1;
  overlapped_ = false;
  return lastError_;
}

std::uint32_t CSerial::Configure(std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                                 std::uint8_t stopBits) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  termios t{};
  if (tcgetattr(port_, &t) != 0) return lastError_ = errnoCode();

  const BaudCode* rate = nullptr;
  for (const BaudCode& b : kBaudRates)
    if (b.rate == baud) rate = &b;
  if (!rate || byteSize < 5 || byteSize > 8 || parity > kParitySpace || stopBits > kStopTwo)
    return lastError_ = EINVAL;

  cfsetispeed(&t, rate->code);
  cfsetospeed(&t, rate->code);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[byteSize - 5];
  t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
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
  if (stopBits == kStopOne)
    t.c_cflag &= ~CSTOPB;
  else
    t.c_cflag |= CSTOPB;
  if (tcsetattr(port_, TCSANOW, &t) != 0) lastError_ = errnoCode();
  return lastError_;
}

std::uint32_t CSerial::SetEventChar(std::uint8_t ch, bool adjustMask) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  if (adjustMask) {
    std::uint32_t result = SetEventMask(eventMask_ | kEventRxFlag);
    if (result != 0) return result;
  }
  eventChar_ = ch;
  return lastError_;
}

std::uint32_t CSerial::SetEventMask(std::uint32_t mask) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  eventMask_ = mask;
  return lastError_;
}

std::uint32_t CSerial::SetHandshaking(int mode) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  if (mode < 0 || mode > 2) return lastError_ = kSerialInvalidArg;
  termios t{};
  if (tcgetattr(port_, &t) != 0) return lastError_ = errnoCode();
  t.c_cflag &= ~CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF);
  if (mode == 1) t.c_cflag |= CRTSCTS;
  if (mode == 2) t.c_iflag |= IXON | IXOFF;
  if (tcsetattr(port_, TCSANOW, &t) != 0) lastError_ = errnoCode();
  return lastError_;
}

std::uint32_t CSerial::SetReadTimeouts(int mode) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  if (mode != 0 && mode != 1) return lastError_ = kSerialInvalidArg;
  termios t{};
  if (tcgetattr(port_, &t) != 0) return lastError_ = errnoCode();
  t.c_cc[VMIN] = mode == 1 ? 1 : 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(port_, TCSANOW, &t) != 0) return lastError_ = errnoCode();
  readMode_ = mode;
  return lastError_;
}

bool CSerial::lineState(termios& t) {
  lastError_ = 0;
  if (port_ < 0) {
    lastError_ = kSerialInvalidHandle;
    return false;
  }
  if (tcgetattr(port_, &t) != 0) {
    lastError_ = errnoCode();
    return false;
  }
  return true;
}

std::int32_t CSerial::GetBaudRate() {
  termios t{};
  if (!lineState(t)) return -1;
  speed_t code = cfgetospeed(&t);
  for (const BaudCode& b : kBaudRates)
    if (b.code == code) return static_cast<std::int32_t>(b.rate);
  return 0;
}

std::int32_t CSerial::GetByteSize() {
  termios t{};
  if (!lineState(t)) return -1;
  switch (t.c_cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

std::int32_t CSerial::GetParity() {
  termios t{};
  if (!lineState(t)) return -1;
  if (!(t.c_iflag & INPCK) || !(t.c_cflag & PARENB)) return kParityNone;
  bool odd = (t.c_cflag & PARODD) != 0;
  if (t.c_cflag & CMSPAR) return odd ? kParityMark : kParitySpace;
  return odd ? kParityOdd : kParityEven;
}

std::int32_t CSerial::GetStopBits() {
  termios t{};
  if (!lineState(t)) return -1;
  return (t.c_cflag & CSTOPB) ? kStopTwo : kStopOne;
}

std::int32_t CSerial::GetHandshaking() {
  termios t{};
  if (!lineState(t)) return -1;
  if (t.c_cflag & CRTSCTS) return 1;
  if ((t.c_iflag & IXON) && (t.c_iflag & IXOFF)) return 2;
  return 0;
}

std::uint32_t CSerial::GetEventMask() { return port_ >= 0 ? eventMask_ : 0; }

std::uint8_t CSerial::GetEventChar() { return port_ >= 0 ? eventChar_ : 0; }

std::uint32_t CSerial::WaitEvent(SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  lastError_ = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  if (!overlapped_ && (overlapped || timeoutMs != kSerialInfinite))
    return lastError_ = kSerialInvalidFunction;
  if (eventMask_ == 0) return lastError_ = EINVAL;
  SerialOverlapped local;
  SerialOverlapped* record = overlapped ? overlapped : &local;
  record->complete = false;
  record->bytes = 0;

  // Received characters are the one event a POSIX line shows without reading it; a hang-up
  // counts as a line error.
  auto check = [&](short revents) {
    int waiting = 0;
    if ((eventMask_ & kEventRxChar) && ioctl(port_, FIONREAD, &waiting) == 0 && waiting > 0)
      lastEvent_ = kEventRxChar;
    else if ((eventMask_ & kEventError) && (revents & (POLLHUP | POLLERR)))
      lastEvent_ = kEventError;
    else
      return false;
    return true;
  };
  if (check(0)) {
    record->complete = true;
    return lastError_;
  }
  if (overlapped && overlapped_) return lastError_;  // pending: the caller waits itself

  std::int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    int wait = -1;
    if (timeoutMs != kSerialInfinite) {
      std::int64_t left = deadline - nowMs();
      if (left <= 0) return lastError_ = kSerialTimeout;
      wait = static_cast<int>(left);
    }
    pollfd p{port_, POLLIN, 0};
    int n = ::poll(&p, 1, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError_ = errnoCode();
    }
    if (n == 0) continue;
    if (check(p.revents)) {
      record->complete = true;
      return lastError_;
    }
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) sleepMs(1);  // nothing to wait on but time
  }
}

std::uint32_t CSerial::WriteString(const char* text, std::uint32_t* written,
                                   SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  return Write(text, text ? static_cast<std::uint32_t>(std::strlen(text)) : 0, written, overlapped,
               timeoutMs);
}

std::uint32_t CSerial::Write(const void* buffer, std::uint32_t length, std::uint32_t* written,
                             SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  return transfer(Direction::Out, static_cast<std::uint8_t*>(const_cast<void*>(buffer)), length,
                  written, overlapped, timeoutMs);
}

std::uint32_t CSerial::Read(void* buffer, std::uint32_t length, std::uint32_t* read,
                            SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  return transfer(Direction::In, static_cast<std::uint8_t*>(buffer), length, read, overlapped,
                  timeoutMs);
}

std::uint32_t CSerial::transfer(Direction direction, std::uint8_t* buffer, std::uint32_t length,
                                std::uint32_t* count, SerialOverlapped* overlapped,
                                std::uint32_t timeoutMs) {
  lastError_ = 0;
  std::uint32_t localCount = 0;
  if (!count) count = &localCount;
  *count = 0;
  if (port_ < 0) return lastError_ = kSerialInvalidHandle;
  if (!overlapped_ && (overlapped || timeoutMs != kSerialInfinite))
    return lastError_ = kSerialInvalidFunction;
  SerialOverlapped local;
  SerialOverlapped* record = overlapped ? overlapped : &local;
  record->complete = false;
  record->bytes = 0;

  const bool out = direction == Direction::Out;
  // A read completes with what has arrived under non-blocking time-outs; otherwise a
  // transfer completes when all bytes have moved.
  const bool wantAll = out || readMode_ == 1;
  std::uint32_t done = 0;
  bool hungUp = false;
  // Moves what the line takes now; false on a platform error (in lastError_).
  auto step = [&]() {
    while (done < length) {
      ssize_t n = out ? ::write(port_, buffer + done, length - done)
                      : ::read(port_, buffer + done, length - done);
      if (n > 0) {
        done += static_cast<std::uint32_t>(n);
        if (!wantAll) break;
        continue;
      }
      if (n == 0) {  // nothing yet, or the end of a line that hung up
        pollfd p{port_, POLLIN, 0};
        hungUp = ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
        break;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      lastError_ = errnoCode();
      return false;
    }
    return true;
  };
  if (!step()) {
    *count = record->bytes = done;
    return lastError_;
  }
  if (!hungUp && (done == length || !wantAll)) {
    record->complete = true;
    *count = record->bytes = done;
    return lastError_;
  }
  if (hungUp || !overlapped_) {
    *count = record->bytes = done;
    return lastError_ = EIO;
  }
  if (overlapped) {  // pending on the caller's record
    *count = record->bytes = done;
    return lastError_;
  }

  std::int64_t deadline = nowMs() + timeoutMs;
  for (;;) {
    int wait = -1;
    if (timeoutMs != kSerialInfinite) {
      std::int64_t left = deadline - nowMs();
      if (left <= 0) {
        *count = record->bytes = done;
        return lastError_ = kSerialTimeout;  // the rest of the transfer is dropped
      }
      wait = static_cast<int>(left);
    }
    pollfd p{port_, static_cast<short>(out ? POLLOUT : POLLIN), 0};
    int n = ::poll(&p, 1, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = record->bytes = done;
      return lastError_ = errnoCode();
    }
    if (n == 0) continue;
    if (!step()) break;
    if (done == length) {
      record->complete = true;
      break;
    }
    if (hungUp || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      lastError_ = EIO;
      break;
    }
  }
  *count = record->bytes = done;
  return lastError_;
}

void serialDeviceName(const char* port, char* out, std::size_t capacity) {
  if (capacity == 0) return;
  out[0] = '\0';
  std::size_t length = std::strlen(port);
  if (length > 26) return;
  char name[32];
  std::snprintf(name, sizeof name, "COM%s", port);
  struct stat st{};
  if (lstat(name, &st) == 0) {
    std::snprintf(out, capacity, "%s", name);
    return;
  }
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

void selectCom(CSerial& serial, std::uint8_t& portSelected, const char* port) {
  if (std::strcmp(port, "0") == 0) {
    portSelected = 0;
    return;
  }
  portSelected = 1;
  serial.Close();
  char device[4096];
  serialDeviceName(port, device, sizeof device);
  serial.Open(device, 0, 0, true);
  serial.Configure(38400, 8, kParityNone, kStopOne);
}
