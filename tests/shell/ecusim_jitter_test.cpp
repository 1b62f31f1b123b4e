// The poll in step with a unit that answers some requests late (karvelo-ecusim --jitter):
// every value the program keeps is the reply to its own request, or a miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ecusim_process.h"
#include "livedata/serial_exchange.h"
#include "livedata/serial_port.h"
#include "shell/live_poll.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace {

// The demo's five hook exchanges, each raw value into its own datalog column.
constexpr char kScript[] =
    "void timer250() {\n"
    "  serialWrite(16); setGraph(0, serialRead());\n"
    "  serialWrite(17); setGraph(1, serialRead());\n"
    "  serialWrite(18); setGraph(2, serialRead());\n"
    "  serialWrite(19); setGraph(3, serialRead());\n"
    "  serialWrite(20); setGraph(4, serialRead());\n"
    "  setGraph(10, 0);\n"
    "}\n"
    "SelectCom(1);\n";
// ORDER: one poll's requests as they go out, the six of the poll, then the hook's five.
constexpr int kCodes[] = {27, 25, 26, 30, 29, 28, 16, 17, 18, 19, 20};
constexpr int kPerTick = 11;
constexpr int kTicks = 400;
// What the unit held a reply for, in ms, around the 15 ms wait, that a loaded machine may
// turn either way.
constexpr double kSureOnTimeMs = 12, kSureLateMs = 18;

// Column k of each datalog row after the header.
std::vector<std::array<double, 5>> datalogRows(const std::string& text) {
  std::vector<std::array<double, 5>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::array<double, 5> row{};
    std::istringstream fields(line);
    std::string field;
    for (double& v : row) {
      std::getline(fields, field, ',');
      v = std::stod(field);
    }
    rows.push_back(row);
  }
  return rows;
}

class EcusimJitterTest : public AppFixture {};

TEST_F(EcusimJitterTest, FourHundredTicksStayInStepAndCountTheLateReplies) {
  EcusimProcess sim(1, {"--jitter", "40,20", "--seed", "7", "--sent-log", "sent.txt"});
  ASSERT_TRUE(sim.running());
  startWith(kScript);
  ASSERT_EQ(app->live.portSelected, 1);
  // The poll's own fields after each tick: x, lo y, hi y, x fraction, hi fraction, lo fraction.
  std::vector<std::array<int, 6>> fields;
  for (int t = 0; t < kTicks; ++t) {
    onTimerTick(*app);
    const MapView& lo = app->views[kFuelLo];
    const MapView& hi = app->views[kFuelHi];
    fields.push_back({lo.liveX, lo.liveY, hi.liveY, lo.liveXFraction, hi.liveYFraction, lo.liveYFraction});
  }
  const std::vector<SentReply> sent = sentReplies("sent.txt", kTicks * kPerTick, 10000);
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(kTicks * kPerTick));
  const auto rows = datalogRows(file("datalog.csv"));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kTicks));

  long late = 0, unsure = 0, missedPoll = 0, lateReplies = 0;
  for (int t = 0; t < kTicks; ++t) {
    for (int k = 0; k < kPerTick; ++k) {
      const SentReply& r = sent[t * kPerTick + k];
      ASSERT_EQ(r.code, kCodes[k]) << "reply " << t * kPerTick + k;  // one each, in order
      const int kept = k < 6 ? fields[t][k] : static_cast<int>(rows[t][k - 6]);
      // The reply to this very request, or nothing (0): never another request's reply.
      EXPECT_TRUE(kept == r.byte || kept == 0)
          << "tick " << t << " request " << kCodes[k] << " kept " << kept << " sent " << r.byte;
      if (k >= 6) continue;
      if (r.heldMs > 15) ++late;
      if (r.heldMs > kSureOnTimeMs && r.heldMs < kSureLateMs) ++unsure;
      if (kept == 0 && r.byte != 0) ++missedPoll;
    }
  }
  for (const SentReply& r : sent) lateReplies += r.heldMs > 15;
  EXPECT_GT(lateReplies, kTicks * kPerTick / 20);  // the jitter did make replies late
  // Every poll request with a late reply is missed, and no other: up to those a loaded
  // machine may turn, and a few more for its stalls.
  const long missed = app->live.stats.missed;
  const long slack = unsure + kTicks * 6 / 100;
  EXPECT_GE(missed, late - slack);
  EXPECT_LE(missed, late + slack);
  EXPECT_GE(missed, missedPoll);  // a missed field reads 0; a reply of 0 hides a miss
}

// What the jitter added to each of 30 requests, each sent once the one before was answered.
std::vector<double> jitterDrawn(const std::string& seed) {
  const std::string log = "sent-" + seed + ".txt";
  std::remove(log.c_str());  // the log is appended to
  EcusimProcess sim(1, {"--jitter", "30,50", "--seed", seed, "--sent-log", log});
  EXPECT_TRUE(sim.running());
  CSerial serial;
  SerialLink link;
  EXPECT_EQ(serial.Open("COM1"), SerialError::None);
  std::vector<double> drawn;
  for (std::size_t i = 0; i < 30; ++i) {
    sendRequest(serial, link, 16);
    const std::vector<SentReply> sent = sentReplies(log, i + 1, 5000);
    if (sent.size() != i + 1) break;
    EXPECT_GE(sent[i].heldMs, sent[i].jitterMs - 0.01);  // held back at least that long
    drawn.push_back(sent[i].jitterMs);
  }
  return drawn;
}

TEST(EcusimJitter, TheSameSeedGivesTheSameLateReplies) {
  TempDir dir;
  const std::vector<double> first = jitterDrawn("3");
  ASSERT_EQ(first.size(), 30u);
  EXPECT_EQ(jitterDrawn("3"), first);
  EXPECT_NE(jitterDrawn("4"), first);
  const long late = std::count_if(first.begin(), first.end(), [](double ms) { return ms > 0; });
  EXPECT_GT(late, 5);  // about half of them
  EXPECT_LT(late, 25);
  for (double ms : first) EXPECT_LE(ms, 30.0);
}

}  // namespace
