// Open, Close, Save and Save As of the one ROM document.
#include "shell/document_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "bindings/script_items.h"
#include "editor/edit_history.h"
#include "editor/map_view.h"
#include "editor/reference_rom.h"
#include "platform/main_window.h"
#include "platform/ui.h"
#include "script/script_engine.h"
#include "shell/app.h"

namespace {

void tell(App& app, const char* text, const char* caption = "") {
  if (app.ui) app.ui->messageBox(text, caption, platform::Buttons::Ok, platform::Icon::None);
}

void setTitle(App& app, const char* title) {
  if (app.window) app.window->setTitle(title);
}

void repaintGrids(App& app, bool erase) {
  if (app.window == nullptr) return;
  for (int view = 0; view < kMapViewCount; ++view) app.window->repaintGrid(view, erase);
}


// Reads the file at `path` into the image and runs what Open runs after its dialog.
bool loadDocument(App& app, const char* path);

// What every Open does first: the open document closes; false when the user abandons that
// Close, which abandons the Open with it.
bool leaveForOpen(App& app) {
  RomDocument& document = app.document;
  endOpenGesture(app.editor);
  if (document.open && !closeDocument(app)) return false;
  endComparison(app.editor);  // a comparison belongs to the document it was started on
  document.saved = false;
  return true;
}

bool writeSaved(App& app, const char* path) {
  int error = writeImageAtomically(app.document.pool, path, *app.document.fileCalls);
  app.document.saved = error == 0;
  if (error != 0) {
    char text[256];
    saveFailureText(error, text, sizeof text);
    tell(app, text, kDocumentCaption);
  }
  return error == 0;
}

void tellNoRomOpen(App& app) { tell(app, kNoRomOpen, kDocumentCaption); }

}  // namespace

bool chooseRomFile(App& app, bool save, char (&path)[kDialogPathCapacity]) {
  if (app.ui == nullptr) return false;
  platform::FileDialogRequest request;
  request.save = save;
  request.filterText = "Rom Files *.bin";
  request.pattern = "*.bin";
  request.initialName = "*.bin";
  request.mustExist = !save;
  request.confirmOverwrite = save;
  return app.ui->chooseFile(request, path, kDialogPathCapacity) && path[0] != '\0';
}

bool documentOpen(const App& app) { return app.document.open; }

bool openDocument(App& app) {
  if (!leaveForOpen(app)) return false;
  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, false, chosen)) return false;
  return loadDocument(app, chosen);
}

bool openDocumentAt(App& app, const char* path) {
  if (!leaveForOpen(app)) return false;
  if (path == nullptr || path[0] == '\0') return false;
  return loadDocument(app, path);
}

namespace {

bool loadDocument(App& app, const char* path) {
  RomDocument& document = app.document;
  setDocumentPath(document, path);

  // The image is read aside first, so a failed read leaves the pool as it was.
  static std::uint8_t image[kRomSize];
  std::uint32_t bytesRead = 0;
  // Without blocking, so a named pipe with no writer is refused instead of hanging the program;
  // a regular file reads the same either way.
  int fd = open(document.path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 || !readImage(fd, image, bytesRead)) {
    // Not a document: a later Save must not write an image over a file that was never read.
    if (fd >= 0) close(fd);
    document.path[0] = '\0';
    tell(app, "Failed to open");
    return false;
  }
  document.readHandle = fd;
  document.open = true;
  document.bytesRead = bytesRead;
  // A short file leaves the image bytes beyond its end as they were.
  std::memcpy(document.pool.bytes, image, bytesRead);

  // The logged air-fuel ratio belongs to the ROM it was logged on.
  clearAfrLog(app.live.afr);
  callByName(app.engine, "open");
  bindAllFromHooks(app.editor);
  populateAll(app.editor);
  repaintGrids(app, true);
  if (app.window) {
    app.window->repaintMain(true);
    app.window->layOutPages();
  }
  char title[kDocumentPathCapacity + 16];
  std::snprintf(title, sizeof title, "Karvelo - %s", document.path);
  setTitle(app, title);
  // The history of an earlier ROM must never be restored into this one.
  resumeSnapshots(app.editor);
  startHistory(app.editor);
  return true;
}

}  // namespace

bool closeDocument(App& app) {
  RomDocument& document = app.document;
  endOpenGesture(app.editor);
  const bool wasSuspended = app.history.suspended;
  suspendSnapshots(app.editor);
  if (document.open && !document.saved && app.ui) {
    platform::Answer answer = app.ui->messageBox(kSaveQuestion, kSaveQuestionCaption,
                                                 platform::Buttons::YesNoCancel,
                                                 platform::Icon::None);
    if (answer == platform::Answer::Yes) saveDocumentAs(app);
    // Cancel, or a Save As that was cancelled or failed: nothing closes, nothing is lost.
    if (answer == platform::Answer::Cancel || (answer == platform::Answer::Yes && !document.saved)) {
      if (!wasSuspended) resumeSnapshots(app.editor);
      return false;
    }
  }
  callByName(app.engine, "close");
  endComparison(app.editor);
  if (document.readHandle >= 0) close(document.readHandle);
  document.readHandle = -1;
  document.path[0] = '\0';
  clearPool(document.pool);
  document.open = false;
  document.bytesRead = 0;
  repaintGrids(app, true);
  destroyAllItems(app.bindings);
  setTitle(app, "Karvelo - Closed");
  return true;
}

namespace {

// What Save and Save As do before writing: refuse without a document, else the "save" hook
// and the grids encoded into the image.
bool prepareSave(App& app) {
  if (!app.document.open) {
    tellNoRomOpen(app);
    return false;
  }
  endOpenGesture(app.editor);
  callByName(app.engine, "save");
  dumpAll(app.editor);
  return true;
}

}  // namespace

bool saveDocument(App& app) {
  if (!prepareSave(app)) return false;
  return writeSaved(app, app.document.path);
}

bool saveDocumentAs(App& app) {
  if (!prepareSave(app)) return false;
  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, true, chosen)) return false;
  setDocumentPath(app.document, chosen);
  writeSaved(app, app.document.path);
  return true;
}
