// The exchange of a request for its reply on a pseudo-terminal: late replies dropped, the
// newest byte taken, a wait of at most 15 ms that ends when the reply comes, a lost line.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "livedata/serial_exchange.h"
#include "livedata/serial_port.h"
#include "pty_peer.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class SerialExchangeTest : public ::testing::Test {
 protected:
  SerialExchangeTest() {
    EXPECT_EQ(serial.Open("COM1"), SerialError::None);
    peer.answerWith([](std::uint8_t) { return -1; });
  }
  // Sends the request and waits until the peer has it.
  void request(std::uint8_t code) {
    const std::size_t before = peer.received().size();
    sendRequest(serial, link, code);
    ASSERT_EQ(peer.received(before + 1, 5000).size(), before + 1);
  }
  // Sends bytes as the unit and waits until they wait on the program's end.
  void unitSends(const std::vector<std::uint8_t>& bytes) {
    peer.send(bytes);
    ASSERT_TRUE(peer.readable(bytes.size(), 5000));
  }
  // A request to which the unit says nothing: its wait runs out.
  void missedRequest(std::uint8_t code) {
    request(code);
    auto start = Clock::now();
    EXPECT_EQ(awaitReply(serial, link), -1);
    EXPECT_GE(msSince(start), kReplyWaitMs - 1);
  }

  TempDir dir;
  PtyPeer peer{"COM1"};
  CSerial serial;
  SerialLink link;
};

TEST_F(SerialExchangeTest, TheWaitEndsAsSoonAsTheReplyArrives) {
  peer.answerWith([](std::uint8_t code) { return code + 1; });
  // A fixed pause of 15 ms per exchange would need 300 ms for these twenty.
  int inTime = 0;
  auto start = Clock::now();
  for (int i = 0; i < 20; ++i) inTime += exchangeByte(serial, link, static_cast<std::uint8_t>(i)) == i + 1;
  EXPECT_LT(msSince(start), 20 * kReplyWaitMs);
  EXPECT_GE(inTime, 15);  // a loaded machine may make a few miss their wait; none takes another's
  EXPECT_EQ(peer.received(20, 5000).size(), 20u);
}

TEST_F(SerialExchangeTest, WhatWaitedBeforeTheRequestIsDroppedAndTheNewestByteIsTheReply) {
  unitSends({0x11, 0x22});  // late replies to earlier requests
  request(27);
  unitSends({0x44, 0x55});
  EXPECT_EQ(awaitReply(serial, link), 0x55);
  EXPECT_EQ(link.owed, 0);
  // Nothing more waits: the next read without a request finds nothing in its 15 ms.
  auto start = Clock::now();
  EXPECT_EQ(awaitReply(serial, link), -1);
  EXPECT_GE(msSince(start), kReplyWaitMs - 1);
  EXPECT_LT(msSince(start), 500);
  EXPECT_EQ(link.owed, 0);  // no request: nothing owed
}

TEST_F(SerialExchangeTest, ALateReplyNeverAnswersALaterRequest) {
  missedRequest(27);
  EXPECT_EQ(link.owed, 1);
  // The late reply arrives after the next request went out, alone: it is what was owed.
  request(25);
  unitSends({0x66});
  EXPECT_EQ(awaitReply(serial, link), -1);
  EXPECT_EQ(link.owed, 1);  // now the reply to 25 is owed
  // The owed reply and the one to this request come together: the newest is this one's.
  request(26);
  unitSends({0x77, 0x88});
  EXPECT_EQ(awaitReply(serial, link), 0x88);
  EXPECT_EQ(link.owed, 0);
  // Owed replies that waited before the request are dropped with the rest.
  missedRequest(30);
  missedRequest(29);
  EXPECT_EQ(link.owed, 2);
  unitSends({0x01, 0x02, 0x03});  // the two owed and one unasked byte
  request(28);
  EXPECT_EQ(link.owed, 0);
  unitSends({0x99});
  EXPECT_EQ(awaitReply(serial, link), 0x99);
}

TEST_F(SerialExchangeTest, AUnitThatDroppedARequestIsInStepAgainAfterTheHorizon) {
  missedRequest(27);  // never answered
  peer.answerWith([](std::uint8_t code) { return code; });
  // Its reply to the next request looks like the one it owed; after the horizon with no empty
  // wait, what it owed is forgotten and its replies are taken again.
  auto start = Clock::now();
  int reply = -1;
  while (reply < 0 && msSince(start) < 10000) reply = exchangeByte(serial, link, 42);
  EXPECT_EQ(reply, 42);
  EXPECT_GE(msSince(start), kOwedReplyHorizonMs - 50);
  EXPECT_EQ(link.owed, 0);
  EXPECT_FALSE(link.lost);
}

TEST_F(SerialExchangeTest, RequestsSendTheLowEightBits) {
  for (std::int64_t value : {27, 300, 0, -1}) sendRequest(serial, link, value);
  EXPECT_EQ(peer.received(4, 5000), (std::vector<std::uint8_t>{0x1B, 0x2C, 0x00, 0xFF}));
  EXPECT_TRUE(link.awaiting);
  EXPECT_EQ(link.owed, 0);  // requests nobody waited for owe nothing
}

TEST_F(SerialExchangeTest, AHungUpLineIsLostAndFailsAtOnce) {
  peer.hangUp();
  auto start = Clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(exchangeByte(serial, link, 27), -1);
  EXPECT_TRUE(link.lost);
  EXPECT_LT(msSince(start), 5 * kReplyWaitMs);
  EXPECT_EQ(link.owed, 0);
}

TEST(SerialExchange, AClosedPortIsLost) {
  CSerial serial;
  SerialLink link;
  EXPECT_EQ(exchangeByte(serial, link, 27), -1);
  EXPECT_TRUE(link.lost);
  resetLink(link);
  EXPECT_FALSE(link.lost);
}

}  // namespace
