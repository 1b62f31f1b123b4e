// The link's state from the poll's counts, and the texts the status bar shows for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "livedata/link_status.h"

namespace {


// Feeds made-up poll counts through countPoll, linkState and formatLinkStatus and compares the
// states, words and texts that come out. LinkStats is filled by hand with six requests to a poll,
// so no port is opened. The first test varies the run of missed replies on a selected port whose
// link is in order; the second keeps the counts at no reply and varies the selection and the lost
// flag instead.
TEST(LinkStatus, ThreePollsWithoutAnyReplyAreNoReplyAndOneReplyEndsIt) {
  struct Case {
    const char* what;
    std::vector<int> missedPerPoll;
    const char* text;
  };
  const Case cases[] = {
      {"every reply in time", {0, 0, 0, 0}, "COM1: 38400 8N1, polling"},
      {"two silent polls", {6, 6}, "COM1: 38400 8N1, polling"},
      {"three silent polls", {6, 6, 6}, "COM1: no reply (18 missed)"},
      {"a silent run after a partial poll", {5, 6, 6, 6, 6}, "COM1: no reply (24 missed)"},
      {"one reply among them", {6, 6, 5, 6, 6}, "COM1: 38400 8N1, polling"},
      {"a reply after the silence", {6, 6, 6, 6, 0}, "COM1: 38400 8N1, polling"},
  };
  for (const Case& c : cases) {
    LinkStats stats;
    std::snprintf(stats.port, sizeof stats.port, "COM1");
    long total = 0;
    for (int missed : c.missedPerPoll) {
      countPoll(stats, 6, missed);
      total += missed;
    }
    char text[64];
    formatLinkStatus(linkState(true, SerialLink{}, stats), stats, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text) << c.what;
    // The total and the text count differently: {5, 6, 6, 6, 6} misses 29 in all, while the text
    // reports only the 24 of the silent run.
    EXPECT_EQ(stats.missed, total) << c.what;
  }
}

TEST(LinkStatus, LostAndOffComeBeforeTheCounts) {
  LinkStats stats;
  std::snprintf(stats.port, sizeof stats.port, "COM12");
  // Three polls of six misses each are just enough for NoReply, so the Lost and Off cases must win
  // over it.
  for (int i = 0; i < 3; ++i) countPoll(stats, 6, 6);
  SerialLink lost;
  lost.lost = true;
  struct Case {
    bool selected;
    const SerialLink& link;
    LinkState state;
    const char* word;
    const char* text;
  };
  const SerialLink fine;
  const Case cases[] = {
      {true, fine, LinkState::NoReply, "no-reply", "COM12: no reply (18 missed)"},
      {true, lost, LinkState::Lost, "lost", "COM12: port lost"},
      {false, lost, LinkState::Off, "off", "not polling"},
      {false, fine, LinkState::Off, "off", "not polling"},
  };
  for (const Case& c : cases) {
    const LinkState state = linkState(c.selected, c.link, stats);
    EXPECT_EQ(state, c.state) << c.text;
    EXPECT_STREQ(linkWord(state), c.word);
    char text[64];
    formatLinkStatus(state, stats, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  EXPECT_STREQ(linkWord(LinkState::Ok), "ok");
}

}  // namespace
