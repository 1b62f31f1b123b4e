// Session files: the lines a recording writes, reading them back (cut, garbage, "-"), and
// playback's matching of requests to records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "livedata/session_file.h"
#include "livedata/session_player.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> lines(const SessionTable& table) {
  std::vector<std::string> out;
  for (int i = 0; i < table.count; ++i) {
    char line[48];
    formatSessionRecord(table.records[i], line, sizeof line);
    out.emplace_back(line);
  }
  return out;
}

SessionTable readText(const std::string& text, SessionRead expected = SessionRead::Ok) {
  SessionTable table;
  EXPECT_EQ(readSessionText(text.data(), text.size(), table), expected) << text;
  return table;
}

TEST(SessionFile, WritesEachExchangeAndReadsItBack) {
  TempDir dir;
  SessionWriter writer;
  ASSERT_TRUE(startSessionWriter(writer, "s.session", 1'000'000));
  noteSessionWrite(writer, 1'000'000, 27);  // a poll's exchange
  noteSessionRead(writer, 1'004'000, 4);
  noteSessionWrite(writer, 1'012'500, 300);  // low 8 bits, no reply in time
  noteSessionRead(writer, 1'027'000, -1);
  noteSessionWrite(writer, 1'030'000, 16);  // a write followed by another write
  noteSessionWrite(writer, 1'031'000, 17);
  noteSessionRead(writer, 1'032'000, 255);
  noteSessionRead(writer, 1'250'000, 9);  // a read with no write before it
  flushSessionWriter(writer);
  const std::string flushed =
      "karvelo-session 1\n0 27 4\n12 44 -\n30 16 -\n31 17 255\n250 - 9\n";
  EXPECT_EQ(dir.read("s.session"), flushed);
  noteSessionWrite(writer, 1'500'000, 28);  // pending when recording stops
  stopSessionWriter(writer);
  EXPECT_FALSE(recording(writer));
  EXPECT_EQ(dir.read("s.session"), flushed + "500 28 -\n");

  SessionTable table;
  ASSERT_EQ(readSession("s.session", table), SessionRead::Ok);
  EXPECT_EQ(lines(table), (std::vector<std::string>{"0 27 4\n", "12 44 -\n", "30 16 -\n", "31 17 255\n",
                                                    "250 - 9\n", "500 28 -\n"}));
  EXPECT_EQ(table.skippedLines, 0);
}

TEST(SessionFile, SkipsGarbageAndACutLastLine) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> records;
    int skipped;
  };
  const Case cases[] = {
      {"cut mid-line", "karvelo-session 1\n0 27 4\n10 25 6\n20 26", {"0 27 4\n", "10 25 6\n"}, 1},
      {"cut inside a number", "karvelo-session 1\n0 27 4\n20 26 1", {"0 27 4\n"}, 1},
      {"header only, cut", "karvelo-session 1", {}, 0},
      {"carriage returns", "karvelo-session 1\r\n0 27 4\r\n", {"0 27 4\n"}, 0},
      {"dashes", "karvelo-session 1\n5 - -\n6 - 7\n7 8 -\n", {"5 - -\n", "6 - 7\n", "7 8 -\n"}, 0},
      {"garbage lines",
       "karvelo-session 1\nx y z\n1 256 3\n1 27\n1 27 3 4\n-1 27 3\n1  27 3\n99999999999 27 3\n\n"
       "1 27 -3\n1 -- 3\n1 27 3x\n2 28 5\n\x01\xff\n",
       {"2 28 5\n"}, 12},
  };
  for (const Case& c : cases) {
    SessionTable table = readText(c.text);
    EXPECT_EQ(lines(table), c.records) << c.what;
    EXPECT_EQ(table.skippedLines, c.skipped) << c.what;
  }
}

TEST(SessionFile, RefusesAFileWithoutTheHeader) {
  for (const char* text : {"", "karvelo-session 2\n0 27 4\n", "0 27 4\n", "karvelo-session 1 \n"}) {
    SessionTable table = readText(text, SessionRead::NotASession);
    EXPECT_EQ(table.count, 0) << text;
  }
  TempDir dir;
  SessionPlayer player;
  EXPECT_EQ(startPlayback(player, "missing.session"), SessionRead::Missing);
  EXPECT_FALSE(player.playing);
}

// Request by request: the reply playback gives and the mismatches counted so far.
TEST(SessionPlayer, AnswersEachRequestFromTheNextRecordWithIt) {
  TempDir dir;
  dir.write("s.session", "karvelo-session 1\n0 27 4\n1 25 6\n2 99 -\n3 - 8\n4 26 2\n250 27 5\n");
  SessionPlayer player;
  ASSERT_EQ(startPlayback(player, "s.session"), SessionRead::Ok);
  struct Step {
    int request;  // -1: a read with no write before it
    int reply;
    long mismatches;
  };
  const Step steps[] = {
      {27, 4, 0},
      {25, 6, 0},
      {-1, 8, 1},   // the record "2 99 -" is skipped
      {26, 2, 1},
      {30, -1, 2},  // no record has it: the cursor stays
      {27, 5, 2},
  };
  for (const Step& s : steps) {
    int reply;
    if (s.request >= 0) {
      playRequest(player, s.request);
      reply = playReply(player);
    } else {
      reply = playReply(player);
    }
    EXPECT_EQ(reply, s.reply) << s.request;
    EXPECT_EQ(player.mismatches, s.mismatches) << s.request;
  }
  EXPECT_TRUE(playbackEnded(player));
  char text[96];
  formatPlaybackStatus(player, text, sizeof text);
  EXPECT_STREQ(text, "playback end, 0.2 s, 2 mismatches");
}

// The desktop clock: polls fall due at the recorded times, four times sooner, or at once.
TEST(SessionPlayer, PacesPollsByTheRecordedTimes) {
  TempDir dir;
  dir.write("s.session", "karvelo-session 1\n1000 27 1\n1250 27 2\n1500 27 3\n");
  struct Case {
    PlaybackPace pace;
    double stepMs;
    std::vector<bool> due;  // after each step, one poll taken when due
  };
  const Case cases[] = {
      {PlaybackPace::Recorded, 125, {true, true, false, true, false, false}},
      {PlaybackPace::Times4, 62.5, {true, true, true, false, false, false}},
      {PlaybackPace::Fastest, 0, {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SessionPlayer player;
    ASSERT_EQ(startPlayback(player, "s.session"), SessionRead::Ok);
    player.pace = c.pace;
    std::vector<bool> due;
    for (std::size_t i = 0; i < c.due.size(); ++i) {
      const bool now = advancePlayback(player, c.stepMs);
      due.push_back(now);
      if (now) {
        playRequest(player, 27);
        playReply(player);
      }
    }
    EXPECT_EQ(due, c.due) << static_cast<int>(c.pace);
  }
  // Paused: nothing falls due; the slider moved back starts again from the first record.
  SessionPlayer player;
  ASSERT_EQ(startPlayback(player, "s.session"), SessionRead::Ok);
  player.paused = true;
  EXPECT_FALSE(advancePlayback(player, 1000));
  player.paused = false;
  seekPlayback(player, 500);
  while (advancePlayback(player, 0)) {
    playRequest(player, 27);
    playReply(player);
  }
  EXPECT_EQ(player.cursor, 3);
  seekPlayback(player, 100);
  EXPECT_EQ(player.cursor, 0);
  EXPECT_EQ(player.mismatches, 0);
  EXPECT_TRUE(advancePlayback(player, 0));
}

}  // namespace
