// The poll against karvelo-ecusim, in its normal mode and each of its fault modes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ecusim_process.h"
#include "shell/live_poll.h"
#include "support/app_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The demo's hook in small: rpm from request 16, then input 2 from request 20.
constexpr char kScript[] =
    "num ticks = 0;\n"
    "num rpm = 0;\n"
    "void timer250() { ticks = ticks + 1; serialWrite(16); rpm = serialRead() * 32;\n"
    "  serialWrite(20); setGraph(2, serialRead() / 10); setGraph(10, 0); }\n"
    "SelectCom(1);\n";
// A poll with the hook's two exchanges: eight waits of at most 15 ms (120 ms), far short of
// this even on a loaded machine.
constexpr auto kPollBound = std::chrono::milliseconds(900);

// Fixed replies for the six poll requests, to see which reply lands where.
const std::vector<std::string> kFixed = {"--reply", "27=7", "--reply", "25=8", "--reply", "26=9",
                                         "--reply", "30=10", "--reply", "29=11", "--reply", "28=12"};

class EcusimTest : public AppFixture {
 protected:
  std::chrono::milliseconds tick() {
    auto start = Clock::now();
    onTimerTick(*app);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }
  // Ticks until `inStep` holds, within a generous bound: on a loaded machine the simulator may
  // answer after the 15 ms wait, and that field then reads 0 for a poll. Before each further
  // tick what is still on the line is dropped. The number of ticks.
  int tickUntil(const std::function<bool()>& inStep) {
    int ticks = 0;
    do {
      if (ticks > 0) drain();
      EXPECT_LT(tick(), kPollBound);
      ++ticks;
    } while (!inStep() && ticks < 20);
    return ticks;
  }
  void drain() {
    std::uint8_t buffer[64];
    std::uint32_t got = 0;
    while (app->serial.WaitEvent(200) == SerialError::None)
      app->serial.Read(buffer, sizeof buffer, &got, 1000);
  }
  // Waits up to 5 s until file `name` holds at least `count` numbers; its numbers.
  std::vector<int> loggedAtLeast(const std::string& name, std::size_t count) const {
    const auto until = Clock::now() + std::chrono::seconds(5);
    std::vector<int> codes = logged(name);
    while (codes.size() < count && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      codes = logged(name);
    }
    return codes;
  }
  const MapView& view(int table) const { return app->views[table]; }
  // Live-log cells written with an index of 25 or more.
  int cellsBeyondTheLimit() const {
    int n = 0;
    for (int t = kFuelLo; t <= kIgnHi; ++t)
      for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y)
          if ((x >= 25 || y >= 25) && app->views[t].liveLog[x][y] != 0) ++n;
    return n;
  }
  std::vector<int> logged(const std::string& name) const {
    std::istringstream in(file(name));
    std::vector<int> codes;
    for (int c; in >> c;) codes.push_back(c);
    return codes;
  }
};

TEST_F(EcusimTest, ModelAnswersEveryRequestInOrder) {
  EcusimProcess sim(1, {"--log", "requests.txt"});
  ASSERT_TRUE(sim.running()) << ecusimPath();
  startWith(kScript);
  for (int i = 0; i < 2; ++i) EXPECT_LT(tick(), kPollBound);
  auto modelShows = [&] {
    bool inMaps = true;
    for (int t = kFuelLo; t <= kIgnHi; ++t) inMaps = inMaps && view(t).liveX <= 24 && view(t).liveY <= 24;
    return inMaps && variable("rpm") >= 600 && variable("rpm") <= 7200 &&
           app->overlay.inputs[2].value > 9.0f;  // air-fuel ratio of the model
  };
  const int ticks = 2 + tickUntil(modelShows);
  EXPECT_EQ(variable("ticks"), ticks);
  EXPECT_GE(variable("rpm"), 600);
  EXPECT_LE(variable("rpm"), 7200);
  for (int t = kFuelLo; t <= kIgnHi; ++t) {
    EXPECT_LE(view(t).liveX, 24);
    EXPECT_LE(view(t).liveY, 24);
  }
  EXPECT_GT(app->overlay.inputs[2].value, 9.0f);
  EXPECT_EQ(app->overlay.rowCount, ticks);
  const std::vector<int> poll = {27, 25, 26, 30, 29, 28, 16, 20};
  std::vector<int> expected;
  for (int i = 0; i < ticks; ++i) expected.insert(expected.end(), poll.begin(), poll.end());
  EXPECT_EQ(loggedAtLeast("requests.txt", expected.size()), expected);
}

TEST_F(EcusimTest, RepliesLaterThanTheWaitAreMissedAndNeverTakenLater) {
  std::vector<std::string> args = kFixed;
  args.insert(args.end(), {"--late", "300", "--sent-log", "sent.txt", "--reply", "16=13", "--reply", "20=140"});
  EcusimProcess sim(1, args);
  ASSERT_TRUE(sim.running());
  startWith(kScript);
  // Six polls back to back: the replies of the first ones arrive while later ones wait, and
  // none of them may fill a later field.
  for (int poll = 1; poll <= 6; ++poll) {
    EXPECT_LT(tick(), kPollBound);  // every wait ends at its 15 ms, however late the unit
    for (int t = kFuelLo; t <= kIgnHi; ++t) {
      EXPECT_EQ(view(t).liveX, 0) << "poll " << poll;
      EXPECT_EQ(view(t).liveY, 0) << "poll " << poll;
      EXPECT_EQ(view(t).liveXFraction, 0) << "poll " << poll;
      EXPECT_EQ(view(t).liveYFraction, 0) << "poll " << poll;
    }
    EXPECT_EQ(variable("rpm"), 0) << "poll " << poll;
    EXPECT_EQ(app->live.stats.missed, 6 * poll);
    if (poll == 3) {
      EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: no reply (18 missed)");
    }
  }
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: no reply (36 missed)");
  const std::vector<SentReply> sent = sentReplies("sent.txt", 3 * 8, 5000);
  ASSERT_GE(sent.size(), 3u * 8);  // the late replies did come, each about 300 ms late
  for (std::size_t i = 0; i < 3 * 8; ++i) EXPECT_GE(sent[i].heldMs, 290) << i;
}

TEST_F(EcusimTest, SilentUnitLeavesZerosAndThePollGoesOn) {
  EcusimProcess sim(1, {"--silent"});
  ASSERT_TRUE(sim.running());
  startWith(kScript);
  app->views[kIgnHi].liveX = 5;
  EXPECT_LT(tick(), kPollBound);
  EXPECT_LT(tick(), kPollBound);
  EXPECT_EQ(variable("ticks"), 2);
  EXPECT_EQ(view(kIgnHi).liveX, 0);
  EXPECT_EQ(variable("rpm"), 0);
  EXPECT_EQ(app->overlay.rowCount, 2);
}

TEST_F(EcusimTest, GarbageNeverWritesOutsideTheLiveLogLimit) {
  EcusimProcess sim(1, {"--garbage"});
  ASSERT_TRUE(sim.running());
  startWith(kScript);
  bool wentOutside = false;
  for (int i = 0; i < 12; ++i) {
    EXPECT_LT(tick(), kPollBound);
    for (int t = kFuelLo; t <= kIgnHi; ++t)
      if (view(t).liveX >= 25 || view(t).liveY >= 25) wentOutside = true;
  }
  EXPECT_TRUE(wentOutside);  // random bytes: some indices beyond the grids were stored
  EXPECT_EQ(cellsBeyondTheLimit(), 0);
  EXPECT_EQ(variable("ticks"), 12);
}

TEST_F(EcusimTest, HangUpMidPollFailsFastForEverAfter) {
  EcusimProcess sim(1, {"--hangup-after", "3"});
  ASSERT_TRUE(sim.running());
  startWith(kScript);
  for (int i = 0; i < 3; ++i) EXPECT_LT(tick(), kPollBound);
  EXPECT_EQ(variable("ticks"), 3);
  std::uint8_t byte = 0;
  EXPECT_NE(app->serial.Write(&byte, 1, nullptr, 5000), SerialError::None);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: port lost");
}

TEST_F(EcusimTest, DeviceVanishingMidRunIsNoLongerAvailable) {
  EcusimProcess sim(1, {});
  ASSERT_TRUE(sim.running());
  startWith(kScript + std::string("num reselect() { SelectCom(1); }\n"));
  const int ticks = tickUntil([&] { return variable("rpm") != 0; });
  EXPECT_NE(variable("rpm"), 0);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: 38400 8N1, polling");
  sim.killHard();
  EXPECT_LT(tick(), kPollBound);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: port lost");  // from that poll on
  EXPECT_LT(tick(), kPollBound);
  EXPECT_EQ(variable("ticks"), ticks + 2);
  ui.boxes.clear();
  call("reselect");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "Error - Port not availible");
  EXPECT_EQ(ui.boxes[1].text, "CSerial::Open - Unable to open port\n");
  EXPECT_LT(tick(), kPollBound);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: port lost");
}

}  // namespace

namespace {

std::string sourceFile(const std::string& relative) {
  const char* root = std::getenv("KARVELO_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DemoLiveTest : public EcusimTest {};

TEST_F(DemoLiveTest, TheDemoModuleFeedsTheGraphsFromTheSimulator) {
  const std::string module = sourceFile("examples/demo/live.als.txt");
  ASSERT_FALSE(module.empty());
  writeFile("live.als.txt", module);
  writeFile("settings.ini", sourceFile("examples/demo/settings.ini"));
  EcusimProcess sim(1, {});
  ASSERT_TRUE(sim.running());
  startWith("");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(app->overlay.inputCount, 5);
  EXPECT_EQ(app->overlay.panelCount, 3);
  const GraphOverlay& o = app->overlay;
  for (int i = 0; i < 2; ++i) EXPECT_LT(tick(), kPollBound);
  const int ticks = 2 + tickUntil([&] {
    return o.inputs[0].value > 600.0f && o.inputs[1].value > 15.0f && o.inputs[2].value > 9.0f &&
           o.inputs[3].value > 60.0f && o.inputs[3].value < 110.0f && o.inputs[4].value <= 100.0f &&
           view(kFuelLo).liveX <= 15 && view(kFuelLo).liveY <= 15;
  });
  EXPECT_EQ(app->overlay.rowCount, ticks);
  EXPECT_GT(o.inputs[0].value, 600.0f);   // rpm
  EXPECT_GT(o.inputs[1].value, 15.0f);    // kPa
  EXPECT_GT(o.inputs[2].value, 9.0f);     // air-fuel ratio
  EXPECT_GT(o.inputs[3].value, 60.0f);    // coolant, warm
  EXPECT_LT(o.inputs[3].value, 110.0f);
  EXPECT_LE(o.inputs[4].value, 100.0f);   // throttle %
  const std::string log = file("datalog.csv");
  EXPECT_EQ(log.substr(0, log.find("\r\n")), "RPM, MAP kPa, AFR, Coolant C, Throttle %, NA, NA, NA, NA, NA");
  EXPECT_LE(view(kFuelLo).liveX, 15);  // the demo maps are 16 by 16
  EXPECT_LE(view(kFuelLo).liveY, 15);
}

}  // namespace
