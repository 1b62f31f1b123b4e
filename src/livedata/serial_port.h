// The serial port to the engine unit: CSerial over POSIX termios, and the polling switch.
#pragma once

#include <cstddef>
#include <cstdint>

struct termios;

namespace platform {
class Ui;
}

// A transfer record a caller may hand to Write, Read or WaitEvent of a port opened for
// overlapped transfers. `complete` is the record's event: set when the transfer finished.
// A transfer left pending on the caller's record is not carried on in the background: what
// had moved by then is in `bytes`, and the caller starts the rest again.
struct SerialOverlapped {
  bool complete = false;
  std::uint32_t bytes = 0;
};

// Codes the class produces itself; everything else is the platform's errno.
inline constexpr std::uint32_t kSerialInvalidFunction = 1;
inline constexpr std::uint32_t kSerialInvalidHandle = 6;
inline constexpr std::uint32_t kSerialAlreadyInitialized = 1247;
inline constexpr std::uint32_t kSerialTimeout = 1460;
inline constexpr std::uint32_t kSerialInvalidArg = 0x80070057u;
inline constexpr std::uint32_t kSerialInfinite = 0xFFFFFFFFu;

// Event bits.
inline constexpr std::uint32_t kEventRxChar = 0x01;
inline constexpr std::uint32_t kEventRxFlag = 0x02;
inline constexpr std::uint32_t kEventBreak = 0x40;
inline constexpr std::uint32_t kEventError = 0x80;

// Parity values and stop-bit codes as Configure takes them.
enum SerialParity : std::uint8_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityMark = 3, kParitySpace = 4 };
enum SerialStopBits : std::uint8_t { kStopOne = 0, kStopOneAndHalf = 1, kStopTwo = 2 };

class CSerial {
 public:
  CSerial() = default;
  CSerial(const CSerial&) = delete;
  CSerial& operator=(const CSerial&) = delete;

  // ORDER SLOTS: the operations keep the order of the class's table.
  virtual ~CSerial();
  virtual std::uint32_t Open(const char* device, std::uint32_t inQueue, std::uint32_t outQueue,
                             bool overlapped);
  virtual std::uint32_t Close();
  virtual std::uint32_t Configure(std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                                  std::uint8_t stopBits);
  virtual std::uint32_t SetEventChar(std::uint8_t ch, bool adjustMask);
  virtual std::uint32_t SetEventMask(std::uint32_t mask);
  virtual std::uint32_t WaitEvent(SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  virtual std::uint32_t SetHandshaking(int mode);
  virtual std::uint32_t SetReadTimeouts(int mode);
  virtual std::int32_t GetBaudRate();
  virtual std::int32_t GetByteSize();
  virtual std::int32_t GetParity();
  virtual std::int32_t GetStopBits();
  virtual std::int32_t GetHandshaking();
  virtual std::uint32_t GetEventMask();
  virtual std::uint8_t GetEventChar();
  virtual std::uint32_t WriteString(const char* text, std::uint32_t* written,
                                    SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  virtual std::uint32_t Write(const void* buffer, std::uint32_t length, std::uint32_t* written,
                              SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  virtual std::uint32_t Read(void* buffer, std::uint32_t length, std::uint32_t* read,
                             SerialOverlapped* overlapped, std::uint32_t timeoutMs);

  bool isOpen() const { return port_ >= 0; }
  std::uint32_t lastError() const { return lastError_; }
  std::uint32_t lastEvent() const { return lastEvent_; }
  // Where the port's messages go; none: they are not shown.
  void setUi(platform::Ui* ui) { ui_ = ui; }

 private:
  enum class Direction { In, Out };
  std::uint32_t transfer(Direction direction, std::uint8_t* buffer, std::uint32_t length,
                         std::uint32_t* count, SerialOverlapped* overlapped,
                         std::uint32_t timeoutMs);
  void portCheck(const char* device);
  void showError(const char* text);
  void applyDefaultConfig();
  // The line's settings for a getter; false (last error set) when closed or unreadable.
  bool lineState(termios& t);

  std::uint32_t lastError_ = 0;
  int port_ = -1;  // file descriptor; -1: closed
  std::uint32_t lastEvent_ = 0;
  std::uint32_t eventMask_ = 0;
  bool overlapped_ = false;  // the completion event exists exactly for overlapped ports
  int readMode_ = 0;         // 0 non-blocking, 1 blocking
  std::uint8_t eventChar_ = 0;
  platform::Ui* ui_ = nullptr;
};

// The device that port text `port` names: a file "COM<port>" in the current directory when
// one exists (usually a symlink to a device), else /dev/ttyS<n-1> for a port number n.
// Texts longer than 26 characters name no device (empty result).
void serialDeviceName(const char* port, char* out, std::size_t capacity);

// The port part of "SelectCom": `portSelected` is the polling switch (LiveState::portSelected).
// The exchanges of "serialWrite" and "serialRead" are in serial_exchange.h.
void selectCom(CSerial& serial, std::uint8_t& portSelected, const char* port);

inline constexpr std::uint32_t kSerialWriteLimitMs = 5000;
inline constexpr std::uint32_t kSerialReadLimitMs = 1000;
