// CSerial on a pseudo-terminal: operations, errors, exclusive access, time-outs; "SelectCom"
// with its messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "livedata/select_com.h"
#include "livedata/serial_port.h"
#include "platform/memory/memory_ui.h"
#include "pty_peer.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs CSerial, checkPort, serialDeviceName and selectCom against pseudo-terminals, plain files
// and directories in a temporary directory. The SerialTest fixture puts a PtyPeer behind COM1 and
// leaves the port closed; a test opens it, moves bytes or settings across and checks the
// SerialError returned. The selectCom tests also collect the message boxes in a MemoryUi. The peer
// records written bytes only once answerWith was called, so tests that expect to see them first
// install an answer of -1, which sends nothing back.
long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Returns the texts in the order the boxes were shown, so one comparison covers wording, number
// and order.
std::vector<std::string> boxTexts(const platform::MemoryUi& ui) {
  std::vector<std::string> texts;
  for (const auto& box : ui.boxes) {
    EXPECT_EQ(box.caption, "Error");
    texts.push_back(box.text);
  }
  return texts;
}

class SerialTest : public ::testing::Test {
 protected:
  // Declared first because the peer makes its link in the current directory. Destruction runs in
  // reverse: the port goes first, then the peer removes its link, then the directory.
  TempDir dir;
  PtyPeer peer{"COM1"};
  CSerial serial;
};

TEST_F(SerialTest, EveryOperationOnAClosedPortIsClosed) {
  std::uint8_t byte = 0;
  // Starts at 99 so that the 0 checked below must have been stored by the calls.
  std::uint32_t count = 99;
  const SerialError errors[] = {
      serial.Configure(38400, 8, kParityNone, kStopOne),
      serial.WaitEvent(10),
      serial.Write(&byte, 1, &count, 10),
      serial.Read(&byte, 1, &count, 10),
  };
  for (SerialError error : errors) EXPECT_EQ(error, SerialError::Closed);
  EXPECT_EQ(count, 0u);
  // Closing a port that is not open is no error.
  EXPECT_EQ(serial.Close(), SerialError::None);
  EXPECT_TRUE(peer.received(0, 50).empty());
}

TEST_F(SerialTest, MissingDeviceStaysClosed) {
  EXPECT_EQ(checkPort("COM9"), SerialError::NoDevice);
  EXPECT_EQ(serial.Open("COM9"), SerialError::NoDevice);
  EXPECT_FALSE(serial.isOpen());
  std::uint8_t byte = 1;
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, 5000), SerialError::Closed);
}

TEST_F(SerialTest, OpenOnAnOpenPortIsRefusedAndLeavesItOpen) {
  EXPECT_EQ(checkPort("COM1"), SerialError::None);
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  EXPECT_EQ(checkPort("COM1"), SerialError::InUse);  // held unshared
  EXPECT_EQ(serial.Open("COM1"), SerialError::AlreadyOpen);
  EXPECT_TRUE(serial.isOpen());
  peer.answerWith([](std::uint8_t) { return -1; });
  std::uint8_t byte = 0x42;
  // The refused second open must not have disturbed the first: the port still carries a byte to
  // the peer.
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, 1000), SerialError::None);
  EXPECT_EQ(peer.received(1, 5000), std::vector<std::uint8_t>{0x42});
}

TEST_F(SerialTest, ASecondOpenerSeesPortInUse) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  CSerial other;
  // Both objects live in this one process, so the exclusive hold works between two openings and
  // not just between programs.
  EXPECT_EQ(other.Open("COM1"), SerialError::InUse);
  EXPECT_FALSE(other.isOpen());
  serial.Close();
  EXPECT_EQ(checkPort("COM1"), SerialError::None);
  EXPECT_EQ(other.Open("COM1"), SerialError::None);  // free again once closed
}

TEST_F(SerialTest, ARegularFileOpensButIsNoLine) {
  dir.write("COM5", "not a device");
  // The open goes through; setting its time-outs fails, and that is what it returns.
  EXPECT_EQ(serial.Open("COM5"), SerialError::SettingsRefused);
  // An error from Open does not always mean a closed port: only isOpen() tells whether there is
  // something to close.
  EXPECT_TRUE(serial.isOpen());
  EXPECT_EQ(serial.Configure(38400, 8, kParityNone, kStopOne), SerialError::SettingsRefused);
}

TEST_F(SerialTest, ConfigureSetsTheLine) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  struct Case {
    std::uint32_t baud;
    speed_t speed;
    std::uint8_t stop;
  };
  // A pseudo-terminal keeps rate and stop bits but always reports 8 bits without parity.
  for (Case c : {Case{38400, B38400, kStopOne}, Case{9600, B9600, kStopTwo},
                 Case{115200, B115200, kStopOne}}) {
    ASSERT_EQ(serial.Configure(c.baud, 8, kParityNone, c.stop), SerialError::None);
    termios t{};
    // Read through the peer's own descriptor, so this shows what the terminal was set to and not
    // what CSerial remembers.
    ASSERT_TRUE(peer.lineSettings(t));
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == kStopTwo) << c.baud;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_iflag & INPCK, 0u);
  }
  struct Refused {
    std::uint32_t baud;
    std::uint8_t bits, parity, stop;
  };
  // Each case spoils one value and keeps the others valid, so the refusal can only come from the
  // rate, the data bits, the parity or the stop bits in question.
  for (Refused r : {Refused{12345, 8, kParityNone, kStopOne}, Refused{38400, 4, kParityNone, kStopOne},
                    Refused{38400, 9, kParityNone, kStopOne}, Refused{38400, 8, 5, kStopOne},
                    Refused{38400, 8, kParityNone, 3}})
    EXPECT_EQ(serial.Configure(r.baud, r.bits, r.parity, r.stop), SerialError::BadSetting) << r.baud;
  termios t{};
  ASSERT_TRUE(peer.lineSettings(t));
  // 115200 was the last rate accepted. Four of the refused cases ask for 38400, so a partly
  // applied setting would show here.
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));  // a refused setting changes nothing
}

TEST_F(SerialTest, ReadTakesWhatHasArrivedAndNothingElse) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  std::uint8_t in[8] = {};
  std::uint32_t count = 99;
  auto start = Clock::now();
  // An empty line gives None with a count of 0, well before the 1000 ms are over. A caller has to
  // look at the count to know whether a byte came.
  EXPECT_EQ(serial.Read(in, 8, &count, 1000), SerialError::None);
  EXPECT_EQ(count, 0u);
  EXPECT_LT(msSince(start), 500);

  peer.send({0x11, 0x22});
  // Read does not wait for bytes to come, so the test waits until both are queued.
  ASSERT_TRUE(peer.readable(2, 5000));
  for (std::uint8_t expected : {0x11, 0x22}) {  // two bytes queued: one each, in order
    EXPECT_EQ(serial.Read(in, 1, &count, 1000), SerialError::None);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(in[0], expected);
  }
}

TEST_F(SerialTest, WriteThatCannotCompleteTimesOut) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  // No answer function is set, so the peer's thread leaves the bytes in the line and its buffer
  // fills up.
  std::vector<std::uint8_t> big(1 << 20, 0x55);  // far more than the line buffers; nobody reads
  std::uint32_t count = 0;
  auto start = Clock::now();
  EXPECT_EQ(serial.Write(big.data(), static_cast<std::uint32_t>(big.size()), &count, 150),
            SerialError::Timeout);
  long took = msSince(start);
  // Allows 10 ms below the 150 ms asked for; the upper bound is wide for a loaded machine.
  EXPECT_GE(took, 140);
  EXPECT_LT(took, 1000);
  // Some bytes may have gone out before the time-out, but not the whole megabyte.
  EXPECT_LT(count, big.size());
}

TEST_F(SerialTest, WaitEventSeesReceivedCharacters) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  // The silent line times out first, so the event seen afterwards is due to the byte sent.
  EXPECT_EQ(serial.WaitEvent(30), SerialError::Timeout);
  peer.send({1});
  EXPECT_EQ(serial.WaitEvent(5000), SerialError::None);
  EXPECT_EQ(serial.lastEvent(), kEventRxChar);
}

TEST_F(SerialTest, HangUpFailsTransfersWithoutBlocking) {
  ASSERT_EQ(serial.Open("COM1"), SerialError::None);
  peer.hangUp();
  std::uint8_t byte = 1;
  auto start = Clock::now();
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, 5000), SerialError::LineFailed);
  EXPECT_EQ(serial.Read(&byte, 1, nullptr, 1000), SerialError::LineFailed);
  EXPECT_EQ(serial.WaitEvent(1000), SerialError::None);  // the hang-up is a line error event
  EXPECT_EQ(serial.lastEvent(), kEventError);
  // The shortest time-out given above is 1000 ms, so staying under 900 shows that none of the
  // three calls ran its wait out.
  EXPECT_LT(msSince(start), 900);
}

TEST(SerialDeviceName, LinkInTheCurrentDirectoryElseTtyS) {
  TempDir dir;
  // An empty regular file is enough: the name only has to exist for the lookup to prefer it.
  dir.write("COM3", "");
  struct Case {
    const char* port;
    const char* device;
  };
  // Without a local name the number drops by one, so 1 becomes ttyS0 and 12 becomes ttyS11. Text
  // that is no number keeps its COM name, and the 27-digit port yields an empty name although the
  // buffer has 64 bytes.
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
  std::uint8_t selected = 0;
  selectCom(serial, &ui, selected, "2");
  // A flag and not the port's number: choosing port 2 stores 1.
  EXPECT_EQ(selected, 1);
  ASSERT_TRUE(serial.isOpen());
  termios t{};
  ASSERT_TRUE(peer2.lineSettings(t));
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B38400));
  // The mask takes size, stop and parity bits together, so equality with CS8 also requires the
  // stop and parity bits to be clear.
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB), static_cast<tcflag_t>(CS8));  // 8N1
  selectCom(serial, &ui, selected, "0");
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(serial.isOpen());
  selectCom(serial, &ui, selected, "1");  // closes COM2, opens COM1
  // Both peers must record, or the silence of the second would prove nothing about where the byte
  // went.
  peer1.answerWith([](std::uint8_t) { return -1; });
  peer2.answerWith([](std::uint8_t) { return -1; });
  std::uint8_t byte = 9;
  EXPECT_EQ(serial.Write(&byte, 1, nullptr, 5000), SerialError::None);
  EXPECT_EQ(peer1.received(1, 5000), std::vector<std::uint8_t>{9});
  EXPECT_TRUE(peer2.received(0, 50).empty());
  EXPECT_TRUE(ui.boxes.empty());
  // COM1 is open at this point; the failed choice closes it and still leaves the flag at 1.
  selectCom(serial, &ui, selected, "x9");  // missing: selected all the same, port closed
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{"Error - Port not availible",
                                                     "CSerial::Open - Unable to open port\n"}));
}

// The check's message, then the open's, for a port another program holds; none for a port
// that opens, and none without a Ui.
TEST(SelectCom, TellsWhyAPortWillNotOpen) {
  TempDir dir;
  PtyPeer peer("COM1");
  CSerial holder;
  ASSERT_EQ(holder.Open("COM1"), SerialError::None);
  platform::MemoryUi ui;
  CSerial serial;
  std::uint8_t selected = 0;
  selectCom(serial, &ui, selected, "1");
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{"Error - Port in use",
                                                     "CSerial::Open - Unable to open port\n"}));
  // The port is still held, so this fails like the call before it, but without a Ui the box count
  // stays at 2.
  selectCom(serial, nullptr, selected, "1");
  EXPECT_EQ(ui.boxes.size(), 2u);
  holder.Close();
  // The same CSerial opens once the holder lets go: earlier failures leave nothing behind that
  // blocks it.
  selectCom(serial, &ui, selected, "1");
  EXPECT_TRUE(serial.isOpen());
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(selected, 1);
}

// A name that exists but does not open for another reason (a directory) is an unknown problem.
TEST(SelectCom, AnyOtherRefusalIsAnUnknownProblem) {
  TempDir dir;
  // The name exists, so the result is not NoDevice, and nobody holds it, so it is not InUse
  // either.
  ASSERT_EQ(mkdir("COM7", 0700), 0);
  EXPECT_EQ(checkPort("COM7"), SerialError::OpenFailed);
  platform::MemoryUi ui;
  CSerial serial;
  std::uint8_t selected = 0;
  selectCom(serial, &ui, selected, "7");
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{"Error - unknown port problem",
                                                     "CSerial::Open - Unable to open port\n"}));
}

}  // namespace
