// The File menu's session commands through their dialogs, and what the status bar's live
// part says meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "livedata/session_file.h"
#include "platform/main_window.h"
#include "shell/live_poll.h"
#include "shell/menu_commands.h"
#include "support/app_fixture.h"

namespace {

using platform::StatusPart;

class SessionCommandsTest : public AppFixture {
 protected:
  // An empty start-up script defines no hooks, so only the program's own poll makes requests.
  void SetUp() override { startWith(""); }
  void menu(int command, const char* file = nullptr) {
    // The file must be queued before the command runs, because the command's dialog takes it as
    // the user's choice.
    if (file) ui.queueFile(file);
    runMenuCommand(*app, command);
  }
  std::string live() const { return window.statusText(StatusPart::Live); }
};

TEST_F(SessionCommandsTest, RecordingAndPlayingShowInTheLivePart) {
  menu(kMenuRecordSession, "r.session");
  EXPECT_EQ(live(), "not polling, recording");
  menu(kMenuStopRecording);
  EXPECT_EQ(live(), "not polling");
  // Nothing was polled, so the file holds its header line alone.
  EXPECT_EQ(file("r.session"), "karvelo-session 1\n");

  // A record is a time in milliseconds, a request and its answer; the last one, at 1500, gives the
  // length of 1.5 s.
  writeFile("p.session", "karvelo-session 1\n0 27 3\n1500 27 4\n");
  menu(kMenuPlaySession, "p.session");
  EXPECT_EQ(live(), "playback 0.0 s of 1.5 s, 0 mismatches");
  onTimerTick(*app);  // asks 27 and five more the file does not have
  // Request 27 got the first record's answer, 3; the five others found no match and make up the 5
  // mismatches.
  EXPECT_EQ(app->views[kFuelLo].liveX, 3);
  EXPECT_EQ(live(), "playback 1.5 s of 1.5 s, 5 mismatches");
  menu(kMenuStopPlaying);
  EXPECT_EQ(live(), "not polling");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SessionCommandsTest, FilesThatWillNotDoAreRefusedWithABox) {
  struct Case {
    int command;
    const char* file;
    const char* box;
  };
  writeFile("not.session", "0 27 3\n");
  const Case cases[] = {
      {kMenuPlaySession, "missing.session", "Failed to open"},
      {kMenuPlaySession, "not.session", "Not a session file"},
      {kMenuRecordSession, "no-such-folder/r.session", "Failed to create the session file"},
  };
  for (const Case& c : cases) {
    // Boxes of the case before are dropped, so the count of 1 belongs to this one.
    ui.boxes.clear();
    menu(c.command, c.file);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.file;
    EXPECT_EQ(ui.boxes[0].text, c.box);
    // A refused command must leave neither a player nor a writer running.
    EXPECT_FALSE(app->live.line.player.playing) << c.file;
    EXPECT_FALSE(recording(app->live.line.writer)) << c.file;
  }
}

}  // namespace
