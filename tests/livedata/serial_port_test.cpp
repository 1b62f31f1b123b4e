// CSerial on a pseudo-terminal: operations, error codes, messages, exclusive access, time-outs.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <vector>

#include "livedata/serial_port.h"
#include "platform/memory/memory_ui.h"
#include "pty_peer.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class SerialTest : public ::testing::Test {
 protected:
  SerialTest() { serial.setUi(&ui); }
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes) {
      EXPECT_EQ(box.caption, "Error");
      texts.push_back(box.text);
    }
    return texts;
  }

  TempDir dir;
  PtyPeer peer{"COM1"};
  platform::MemoryUi ui;
  CSerial serial;
};

TEST_F(SerialTest, EveryOperationOnAClosedPortIsInvalidHandle) {
  std::uint8_t byte = 0;
  std::uint32_t count = 99;
  SerialOverlapped record;
  const std::uint32_t codes[] = {
      serial.Configure(38400, 8, 0, 0),
      serial.SetEventChar('x', true),
      serial.SetEventMask(1),
      serial.WaitEvent(nullptr, 10),
      serial.SetHandshaking(0),
      serial.SetReadTimeouts(0),
      serial.WriteString("a", nullptr, nullptr, kSerialInfinite),
      serial.Write(&byte, 1, &count, &record, 10),
      serial.Read(&byte, 1, &count, nullptr, 10),
  };
  for (std::uint32_t code : codes) EXPECT_EQ(code, kSerialInvalidHandle);
  EXPECT_EQ(count, 0u);
  for (std::int32_t value : {serial.GetBaudRate(), serial.GetByteSize(), serial.GetParity(),
                             serial.GetStopBits(), serial.GetHandshaking()})
    EXPECT_EQ(value, -1);
  EXPECT_EQ(serial.GetEventMask(), 0u);
  EXPECT_EQ(serial.GetEventChar(), 0);
  EXPECT_EQ(serial.Close(), 0u);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SerialTest, MissingDeviceShowsBothMessagesAndStaysClosed) {
  EXPECT_EQ(serial.Open("COM9", 0, 0, true), static_cast<std::uint32_t>(ENOENT));
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Error - Port not availible",
                                                  "CSerial::Open - Unable to open port\n"}));
}

TEST_F(SerialTest, OpenOnAnOpenPortIsRefusedAfterItsCheckSaysInUse) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(serial.Open("COM1", 0, 0, true), kSerialAlreadyInitialized);
  EXPECT_EQ(serial.lastError(), kSerialAlreadyInitialized);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error - Port in use"});
  std::uint8_t byte = 0x42;
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, nullptr, 1000), 0u);
}

TEST_F(SerialTest, ASecondOpenerSeesPortInUse) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  CSerial other;
  other.setUi(&ui);
  EXPECT_EQ(other.Open("COM1", 0, 0, true), static_cast<std::uint32_t>(EBUSY));
  EXPECT_FALSE(other.isOpen());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Error - Port in use",
                                                  "CSerial::Open - Unable to open port\n"}));
  serial.Close();
  EXPECT_EQ(other.Open("COM1", 0, 0, true), 0u);  // free again once closed
}

TEST_F(SerialTest, ARegularFileOpensButIsNoLine) {
  dir.write("COM5", "not a device");
  // The open goes through; setting its time-outs fails, and that is what it returns.
  EXPECT_EQ(serial.Open("COM5", 0, 0, true), static_cast<std::uint32_t>(ENOTTY));
  EXPECT_TRUE(serial.isOpen());
  EXPECT_EQ(serial.Configure(38400, 8, 0, 0), static_cast<std::uint32_t>(ENOTTY));
  EXPECT_EQ(serial.GetBaudRate(), -1);
}

TEST_F(SerialTest, ConfigureAndGettersRoundTrip) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  EXPECT_EQ(serial.GetEventMask(), 0xC1u);
  struct Case {
    std::uint32_t baud;
    std::uint8_t bits, parity, stop;
  };
  // A pseudo-terminal keeps rate and stop bits but always reports 8 bits without parity.
  for (Case c : {Case{38400, 8, 0, 0}, Case{9600, 8, 0, 2}, Case{115200, 8, 0, 0}}) {
    ASSERT_EQ(serial.Configure(c.baud, c.bits, c.parity, c.stop), 0u);
    EXPECT_EQ(serial.GetBaudRate(), static_cast<std::int32_t>(c.baud));
    EXPECT_EQ(serial.GetByteSize(), c.bits);
    EXPECT_EQ(serial.GetParity(), c.parity);
    EXPECT_EQ(serial.GetStopBits(), c.stop);
  }
  EXPECT_EQ(serial.Configure(12345, 8, 0, 0), static_cast<std::uint32_t>(EINVAL));
  for (int mode : {0, 2, 0}) {
    ASSERT_EQ(serial.SetHandshaking(mode), 0u);
    EXPECT_EQ(serial.GetHandshaking(), mode);
  }
  EXPECT_EQ(serial.SetHandshaking(3), kSerialInvalidArg);
  EXPECT_EQ(serial.SetReadTimeouts(2), kSerialInvalidArg);
  EXPECT_EQ(serial.SetReadTimeouts(-1), kSerialInvalidArg);
  EXPECT_EQ(serial.SetEventChar('\r', true), 0u);
  EXPECT_EQ(serial.GetEventChar(), '\r');
  EXPECT_EQ(serial.GetEventMask(), 0xC3u);
}

TEST_F(SerialTest, SynchronousPortRefusesRecordsAndTimeouts) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, false), 0u);
  std::uint8_t byte = 7;
  SerialOverlapped record;
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, &record, kSerialInfinite), kSerialInvalidFunction);
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, nullptr, 5000), kSerialInvalidFunction);
  EXPECT_EQ(serial.Read(&byte, 1, nullptr, nullptr, 1000), kSerialInvalidFunction);
  EXPECT_EQ(serial.WaitEvent(nullptr, 10), kSerialInvalidFunction);
  peer.answerWith([](std::uint8_t b) { return b + 1; });
  std::uint32_t count = 0;
  EXPECT_EQ(serial.Write(&byte, 1, &count, nullptr, kSerialInfinite), 0u);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(peer.received(1, 5000), std::vector<std::uint8_t>{7});
  // Non-blocking time-outs: a read returns at once with what has arrived.
  ASSERT_TRUE(peer.readable(1, 5000));
  std::uint8_t in[4] = {};
  count = 0;
  EXPECT_EQ(serial.Read(in, 4, &count, nullptr, kSerialInfinite), 0u);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(in[0], 8);
}

TEST_F(SerialTest, OverlappedReadTakesWhatHasArrivedAndNothingElse) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  std::uint8_t in[8] = {};
  std::uint32_t count = 99;
  auto start = Clock::now();
  EXPECT_EQ(serial.Read(in, 8, &count, nullptr, 1000), 0u);
  EXPECT_EQ(count, 0u);
  EXPECT_LT(msSince(start), 500);

  peer.send({0x11, 0x22});
  ASSERT_TRUE(peer.readable(2, 5000));
  for (std::uint8_t expected : {0x11, 0x22}) {  // two bytes queued: one each, in order
    EXPECT_EQ(serial.Read(in, 1, &count, nullptr, 1000), 0u);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(in[0], expected);
  }

  SerialOverlapped record;
  peer.send({0x33});
  ASSERT_TRUE(peer.readable(1, 5000));
  EXPECT_EQ(serial.Read(in, 1, &count, &record, 1000), 0u);
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(in[0], 0x33);
}

TEST_F(SerialTest, WriteThatCannotCompleteTimesOut) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  std::vector<std::uint8_t> big(1 << 20, 0x55);  // far more than the line buffers; nobody reads
  std::uint32_t count = 0;
  auto start = Clock::now();
  EXPECT_EQ(serial.Write(big.data(), static_cast<std::uint32_t>(big.size()), &count, nullptr, 150),
            kSerialTimeout);
  long took = msSince(start);
  EXPECT_GE(took, 140);
  EXPECT_LT(took, 1000);
  EXPECT_LT(count, big.size());
  // On the caller's own record the transfer is left pending at once.
  SerialOverlapped record;
  start = Clock::now();
  EXPECT_EQ(serial.Write(big.data(), static_cast<std::uint32_t>(big.size()), &count, &record, 150), 0u);
  EXPECT_FALSE(record.complete);
  EXPECT_LT(msSince(start), 500);
}

TEST_F(SerialTest, WaitEventSeesReceivedCharacters) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  EXPECT_EQ(serial.WaitEvent(nullptr, 30), kSerialTimeout);
  peer.send({1});
  EXPECT_EQ(serial.WaitEvent(nullptr, 5000), 0u);
  EXPECT_EQ(serial.lastEvent(), kEventRxChar);
}

TEST_F(SerialTest, HangUpFailsTransfersWithoutBlocking) {
  ASSERT_EQ(serial.Open("COM1", 0, 0, true), 0u);
  peer.hangUp();
  std::uint8_t byte = 1;
  auto start = Clock::now();
  EXPECT_NE(serial.Write(&byte, 1, nullptr, nullptr, 5000), 0u);
  EXPECT_NE(serial.Read(&byte, 1, nullptr, nullptr, 1000), 0u);
  EXPECT_EQ(serial.WaitEvent(nullptr, 1000), 0u);  // the hang-up is a line error event
  EXPECT_EQ(serial.lastEvent(), kEventError);
  EXPECT_LT(msSince(start), 900);
}

TEST(SerialDeviceName, LinkInTheCurrentDirectoryElseTtyS) {
  TempDir dir;
  dir.write("COM3", "");
  struct Case {
    const char* port;
    const char* device;
  };
  for (Case c : {Case{"3", "COM3"}, Case{"1", "/dev/ttyS0"}, Case{"12", "/dev/ttyS11"},
                 Case{"abc", "COMabc"}, Case{"", "COM"},
                 Case{"123456789012345678901234567", ""}}) {
    char out[64];
    serialDeviceName(c.port, out, sizeof out);
    EXPECT_STREQ(out, c.device) << c.port;
  }
}

TEST(SelectCom, ZeroStopsPollingAndKeepsThePortOpen) {
  TempDir dir;
  PtyPeer peer1("COM1");
  PtyPeer peer2("COM2");
  platform::MemoryUi ui;
  CSerial serial;
  serial.setUi(&ui);
  std::uint8_t selected = 0;
  selectCom(serial, selected, "2");
  EXPECT_EQ(selected, 1);
  ASSERT_TRUE(serial.isOpen());
  EXPECT_EQ(serial.GetBaudRate(), 38400);
  EXPECT_EQ(serial.GetByteSize(), 8);
  selectCom(serial, selected, "0");
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(serial.isOpen());
  selectCom(serial, selected, "1");  // closes COM2, opens COM1
  peer1.answerWith([](std::uint8_t) { return -1; });
  peer2.answerWith([](std::uint8_t) { return -1; });
  std::uint8_t byte = 9;
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, nullptr, 5000), 0u);
  EXPECT_EQ(peer1.received(1, 5000), std::vector<std::uint8_t>{9});
  EXPECT_TRUE(peer2.received(0, 50).empty());
  selectCom(serial, selected, "x9");  // missing: selected all the same, port closed
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(serial.isOpen());
  EXPECT_TRUE(ui.boxes.size() >= 2);
}

}  // namespace
