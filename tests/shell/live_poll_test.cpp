// The live-data poll: request order, where replies go, the "timer250" hook, live-log cells.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>

#include "livedata/pty_peer.h"
#include "shell/live_poll.h"
#include "support/app_fixture.h"

namespace {

constexpr std::uint8_t kOrder[] = {27, 25, 26, 30, 29, 28};

class LivePollTest : public AppFixture {
 protected:
  // Scripts: a tick counter, and input 2 set to 14.7 in the hook.
  void startPolling(const char* port = "1") {
    startWith(std::string("num ticks = 0;\n"
                          "void timer250() { ticks = ticks + 1; setGraph(2, 14.7); }\n"
                          "SelectCom(") + port + ");\n");
  }
  // Every request answered from the table; others with 0.
  void answer(std::map<std::uint8_t, int> replies) {
    peer.answerWith([replies](std::uint8_t code) {
      auto it = replies.find(code);
      return it == replies.end() ? 0 : it->second;
    });
  }
  MapView& view(int table) { return app->views[table]; }
  // Polls until one gets every reply: on a loaded machine the peer may answer after the 15 ms
  // wait, and that field then reads 0 for the poll (the late reply is dropped). Each poll
  // starts on a line cleared of late replies and with empty live-log grids, so the grids hold
  // what the last poll wrote. The number of polls run (a generous bound, then the checks fail).
  int pollInStep(const std::function<bool()>& inStep) {
    int polls = 0;
    do {
      peer.discardReplies();
      for (MapView& v : app->views) std::memset(v.liveLog, 0, sizeof v.liveLog);
      const std::size_t before = peer.received().size();
      onTimerTick(*app);
      ++polls;
      peer.received(before + 6, 5000);  // every request answered before the line is cleared
    } while (!inStep() && polls < 20);
    return polls;
  }
  bool pointIs(int x, int loY, int hiY, int xFraction, int loYFraction, int hiYFraction) {
    for (int table : {kFuelLo, kIgnLo})
      if (view(table).liveX != x || view(table).liveY != loY || view(table).liveXFraction != xFraction ||
          view(table).liveYFraction != loYFraction)
        return false;
    for (int table : {kFuelHi, kIgnHi})
      if (view(table).liveX != x || view(table).liveY != hiY || view(table).liveXFraction != xFraction ||
          view(table).liveYFraction != hiYFraction)
        return false;
    return true;
  }

  PtyPeer peer{"COM1"};
};

TEST_F(LivePollTest, NothingHappensWhileNoPortIsSelected) {
  startWith("num ticks = 0;\nvoid timer250() { ticks = ticks + 1; }\n");
  answer({});
  onTimerTick(*app);
  EXPECT_TRUE(peer.received(1, 50).empty());
  EXPECT_EQ(variable("ticks"), 0);
}

TEST_F(LivePollTest, SixRequestsInOrderAndTheirRepliesInTheirFields) {
  startPolling();
  ASSERT_EQ(app->live.portSelected, 1);
  answer({{27, 3}, {25, 4}, {26, 5}, {30, 100}, {29, 101}, {28, 102}});
  const int polls = pollInStep([&] { return pointIs(3, 4, 5, 100, 102, 101); });
  std::vector<std::uint8_t> requests;
  for (int i = 0; i < polls; ++i) requests.insert(requests.end(), std::begin(kOrder), std::end(kOrder));
  EXPECT_EQ(peer.received(requests.size(), 5000), requests);
  EXPECT_EQ(variable("ticks"), polls);
  for (int table : {kFuelLo, kIgnLo}) {
    EXPECT_EQ(view(table).liveX, 3);
    EXPECT_EQ(view(table).liveY, 4);
    EXPECT_EQ(view(table).liveXFraction, 100);
    EXPECT_EQ(view(table).liveYFraction, 102);
  }
  for (int table : {kFuelHi, kIgnHi}) {
    EXPECT_EQ(view(table).liveX, 3);
    EXPECT_EQ(view(table).liveY, 5);
    EXPECT_EQ(view(table).liveXFraction, 100);
    EXPECT_EQ(view(table).liveYFraction, 101);
  }
  EXPECT_EQ(view(kEbcMap).liveX, 0);

  // Input 2 as the hook left it, in the cells of the point just stored.
  const float v = 14.7f;
  auto logged = [&](int table) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y)
        if (view(table).liveLog[x][y] != 0) {
          EXPECT_EQ(view(table).liveLog[x][y], v);
          cells.emplace_back(x, y);
        }
    return cells;
  };
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(logged(kFuelLo), (Cells{{3, 4}, {3, 5}, {4, 4}, {4, 5}}));
  EXPECT_EQ(logged(kIgnLo), (Cells{{3, 4}}));
  EXPECT_EQ(logged(kFuelHi), (Cells{{3, 5}}));
  EXPECT_EQ(logged(kIgnHi), (Cells{{3, 5}}));
  EXPECT_EQ(logged(kEbcMap), Cells{});
}

TEST_F(LivePollTest, CellsFromTwentyFiveOnAreLeftAlone) {
  startPolling();
  struct Case {
    int x, loY, hiY;
    std::vector<std::pair<int, int>> fuelLo;  // cells written
    bool hiWritten;
  };
  const Case cases[] = {
      {24, 10, 24, {{24, 10}, {24, 11}}, true},
      {30, 2, 2, {}, false},
      {0, 24, 25, {{0, 24}, {1, 24}}, false},
  };
  for (const Case& c : cases) {
    answer({{27, c.x}, {25, c.loY}, {26, c.hiY}});
    pollInStep([&] { return pointIs(c.x, c.loY, c.hiY, 0, 0, 0); });
    for (int table = kFuelLo; table <= kIgnHi; ++table) EXPECT_EQ(view(table).liveX, c.x);
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y)
        if (view(kFuelLo).liveLog[x][y] != 0) cells.emplace_back(x, y);
    EXPECT_EQ(cells, c.fuelLo) << "x " << c.x;
    bool hi = c.x < 25 && c.hiY < 25 && view(kFuelHi).liveLog[c.x][c.hiY] != 0;
    EXPECT_EQ(hi, c.hiWritten) << "x " << c.x;
  }
}

TEST_F(LivePollTest, SelectedPortThatFailedToOpenStillRunsTheHook) {
  startPolling("4");  // no COM4
  EXPECT_EQ(app->live.portSelected, 1);
  ASSERT_GE(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "Error - Port not availible");
  view(kFuelLo).liveX = 9;
  auto start = std::chrono::steady_clock::now();
  onTimerTick(*app);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(900));
  EXPECT_EQ(variable("ticks"), 1);
  EXPECT_EQ(view(kFuelLo).liveX, 0);  // no byte reads as 0
  EXPECT_EQ(view(kFuelLo).liveLog[0][0], 14.7f);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM4: port lost");
  EXPECT_FALSE(view(kFuelLo).liveShown);  // nothing was read: no live point to show
}

TEST_F(LivePollTest, TheLivePointShowsFromTheFirstReadingUntilPollingStops) {
  startWith("void stop() { SelectCom(0); }\nSelectCom(1);\n");
  for (const MapView& v : app->views) EXPECT_FALSE(v.liveShown);
  answer({{27, 3}});
  pollInStep([&] { return view(kFuelLo).liveX == 3; });
  for (int table : {kFuelLo, kFuelHi, kIgnLo, kIgnHi}) EXPECT_TRUE(view(table).liveShown) << table;
  EXPECT_FALSE(view(kEbcMap).liveShown);  // the EBC map gets no live point
  callByName(app->engine, "stop");
  const int repaints = window.gridRepaints[kFuelLo];
  onTimerTick(*app);
  for (const MapView& v : app->views) EXPECT_FALSE(v.liveShown);
  EXPECT_EQ(window.gridRepaints[kFuelLo], repaints + 1);
}

TEST_F(LivePollTest, SelectComZeroStopsThePoll) {
  startWith("num ticks = 0;\nvoid timer250() { ticks = ticks + 1; }\nSelectCom(1);\nSelectCom(0);\n");
  answer({});
  onTimerTick(*app);
  EXPECT_EQ(variable("ticks"), 0);
  EXPECT_TRUE(peer.received(1, 30).empty());
  EXPECT_TRUE(app->serial.isOpen());
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "not polling");
}

}  // namespace
