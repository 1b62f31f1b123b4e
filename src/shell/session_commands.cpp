// Recording and playing sessions: the file dialogs, the boxes, the status bar's live part.
#include "shell/session_commands.h"

#include "livedata/session_line.h"
#include "platform/ui.h"
#include "shell/app.h"
#include "shell/live_poll.h"

namespace {

// Starts and stops recording and playback on the writer and player held in app.live.line. The
// dialog commands only obtain a path and hand it to startRecordingTo or startPlayingFrom, which
// report a failure in a box and return false. A successful start and either stop refresh the link
// status. Without a user interface the dialog commands do nothing and failures show no box.
constexpr int kPathCapacity = 4096;

void tell(App& app, const char* text) {
  if (app.ui) app.ui->messageBox(text, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

bool chooseSessionFile(App& app, bool save, char (&path)[kPathCapacity]) {
  if (app.ui == nullptr) return false;
  platform::FileDialogRequest request;
  request.save = save;
  request.filterText = kSessionFilterText;
  request.pattern = kSessionPattern;
  request.initialName = kSessionPattern;
  request.mustExist = !save;
  request.confirmOverwrite = save;
  // A dismissed dialog and an empty path count alike as no choice, so callers need no second
  // check.
  return app.ui->chooseFile(request, path, kPathCapacity) && path[0] != '\0';
}

}  // namespace

bool startRecordingTo(App& app, const char* path) {
  if (!startSessionWriter(app.live.line.writer, path, lineClockUs())) {
    tell(app, kSessionCannotRecord);
    return false;
  }
  showLinkStatus(app, true);
  return true;
}

bool startPlayingFrom(App& app, const char* path) {
  // Both failures return from inside the switch, so the link status is refreshed only once
  // playback has started.
  switch (startPlayback(app.live.line.player, path)) {
    case SessionRead::Ok: break;
    case SessionRead::Missing: tell(app, kSessionCannotOpen); return false;
    case SessionRead::NotASession: tell(app, kSessionNotASession); return false;
  }
  showLinkStatus(app, true);
  return true;
}

void recordSession(App& app) {
  char path[kPathCapacity] = {};
  if (chooseSessionFile(app, true, path)) startRecordingTo(app, path);
}

void stopRecording(App& app) {
  stopSessionWriter(app.live.line.writer);
  showLinkStatus(app, true);
}

void playSession(App& app) {
  char path[kPathCapacity] = {};
  if (chooseSessionFile(app, false, path)) startPlayingFrom(app, path);
}

void stopPlaying(App& app) {
  stopPlayback(app.live.line.player);
  showLinkStatus(app, true);
}
