// The serial port to the engine unit: CSerial over POSIX termios, and the device names of ports.
#pragma once

#include <cstddef>
#include <cstdint>

// What an operation of the port came to. The platform's own codes stay inside the class.
enum class SerialError : std::uint8_t {
  None,             // done
  Closed,           // no port is open
  AlreadyOpen,      // Open on an open port; the port stays as it was
  Timeout,          // a transfer did not complete in time; the rest of it is dropped
  NoDevice,         // nothing of that name to open
  InUse,            // another opener holds the device
  OpenFailed,       // the device would not open for another reason
  SettingsRefused,  // the device takes no line settings (no serial line, or gone)
  BadSetting,       // a rate or frame the line has no form of
  LineFailed,       // the line failed or hung up during a transfer
};

// Event bits of WaitEvent.
inline constexpr std::uint32_t kEventRxChar = 0x01;
inline constexpr std::uint32_t kEventError = 0x80;  // a line error; a hang-up counts as one

// Parity values and stop-bit codes as Configure takes them.
enum SerialParity : std::uint8_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityMark = 3, kParitySpace = 4 };
enum SerialStopBits : std::uint8_t { kStopOne = 0, kStopOneAndHalf = 1, kStopTwo = 2 };

// A port opened for transfers that each wait at most their own time-out; reads take what has
// arrived and never wait for more.
class CSerial {
 public:
  CSerial() = default;
  CSerial(const CSerial&) = delete;
  CSerial& operator=(const CSerial&) = delete;

  // ORDER SLOTS: the operations keep the order of the class's table.
  virtual ~CSerial();
  // Opens `device` held by this opener alone, as a raw line with non-blocking reads. A device
  // that opens but takes no line settings stays open (SettingsRefused).
  virtual SerialError Open(const char* device);
  virtual SerialError Close();
  virtual SerialError Configure(std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                                std::uint8_t stopBits);
  // Waits up to `timeoutMs` for a port event into lastEvent().
  virtual SerialError WaitEvent(std::uint32_t timeoutMs);
  // `count` (may be null) receives the bytes moved, also when the transfer failed.
  virtual SerialError Write(const void* buffer, std::uint32_t length, std::uint32_t* count,
                            std::uint32_t timeoutMs);
  virtual SerialError Read(void* buffer, std::uint32_t length, std::uint32_t* count,
                           std::uint32_t timeoutMs);

  bool isOpen() const { return port_ >= 0; }
  std::uint32_t lastEvent() const { return lastEvent_; }

 private:
  enum class Direction { In, Out };
  SerialError transfer(Direction direction, std::uint8_t* buffer, std::uint32_t length,
                       std::uint32_t* count, std::uint32_t timeoutMs);
  SerialError setNonBlockingReads();
  void applyDefaultConfig();

  int port_ = -1;  // file descriptor; -1: closed
  std::uint32_t lastEvent_ = 0;
};

// Why `device` would not open now: NoDevice, InUse or OpenFailed; None when it would.
SerialError checkPort(const char* device);

// The device that port text `port` names: a file "COM<port>" in the current directory when
// one exists (usually a symlink to a device), else /dev/ttyS<n-1> for a port number n.
// Texts longer than 26 characters name no device (empty result).
void serialDeviceName(const char* port, char* out, std::size_t capacity);

inline constexpr std::uint32_t kSerialWriteLimitMs = 5000;
inline constexpr std::uint32_t kSerialReadLimitMs = 1000;
