// The Compare menu's commands.
#include "shell/compare_commands.h"

#include <cmath>
#include <cstdio>

#include "editor/change_list.h"
#include "editor/edit_history.h"
#include "editor/map_selection.h"
#include "editor/reference_rom.h"
#include "editor/table_tools.h"
#include "platform/main_window.h"
#include "platform/ui.h"
#include "shell/app.h"
#include "shell/document_commands.h"
#include "shell/table_tools_commands.h"

namespace {

// Runs the comparison commands against a second ROM loaded beside the open one. Loading needs an
// open document; the other commands go through needReference first, which shows a box and stops
// them while nothing is loaded. They share app.reference, and views are repainted here after the
// difference switch or a copy. The change lines and the status text are formatted into a buffer
// the caller owns.
void tell(App& app, const char* text, const char* caption, platform::Icon icon) {
  if (app.ui) app.ui->messageBox(text, caption, platform::Buttons::Ok, icon);
}

// The commands that need a reference: false (and the box) without one.
bool needReference(App& app) {
  if (comparing(app.reference)) return true;
  tell(app, kNoReference, "Error", platform::Icon::Error);
  return false;
}

// Null for a table number that is no map view; listChangedBytes then writes "outside maps".
const char* whereOf(const App& app, int table) {
  return table >= 0 && table < kMapViewCount ? app.views[table].caption : nullptr;
}

}  // namespace

void compareWith(App& app) {
  if (!documentOpen(app)) {
    tell(app, kNoRomOpen, kDocumentCaption, platform::Icon::None);  // as Save says it
    return;
  }
  char chosen[kDialogPathCapacity] = {};
  // A cancelled dialog ends the command without a box and before loadReference is reached, so a
  // comparison already running stays as it is.
  if (!chooseRomFile(app, false, chosen)) return;
  if (!loadReference(app.editor, chosen)) tell(app, "Failed to open", "", platform::Icon::None);
}

void toggleShowDifference(App& app) {
  if (!needReference(app)) return;
  app.reference.showDifference = !app.reference.showDifference;
  // The flag applies to all the views, so each is repainted and not just the current one.
  for (MapView& view : app.views) repaintView(app.editor, view, true);
}

void copySelectionFromReference(App& app) {
  if (!needReference(app)) return;
  MapView* view = currentMapView(app);
  if (!view) return;
  {
    // The step has its own block so that it ends before the repaint, and all the cells copied by
    // the loop fall within this one step.
    EditStep step(app.editor);
    for (int x = 0; x < view->columns; ++x)
      for (int y = 0; y < view->rows; ++y)
        if (view->selection[x][y]) view->grid[x][y] = referenceValue(app.reference, *view, x, y);
  }
  repaintView(app.editor, *view, true);
}

// The result is snprintf's own: the full length even when the line was cut to capacity.
int formatChangeRun(const ChangeRun& run, char* out, std::size_t capacity) {
  return std::snprintf(out, capacity, "%04X-%04X %d %s", static_cast<unsigned>(run.start),
                       static_cast<unsigned>(run.end), run.count(), run.count() == 1 ? "byte" : "bytes");
}

void listChangedBytes(App& app) {
  if (!needReference(app)) return;
  // Static storage keeps these buffers off the stack. The text has 48 bytes for each of 200 runs
  // plus 64, 9664 in all, and each call overwrites what the last one left.
  static ChangeRun runs[kChangeBoxRuns];
  static char text[kChangeBoxRuns * 48 + 64];
  const int total = listChangeRuns(app.editor, runs, kChangeBoxRuns);
  std::size_t used = 0;
  auto append = [&](const char* format, auto... values) {
    if (used >= sizeof text) return;
    int n = std::snprintf(text + used, sizeof text - used, format, values...);
    if (n > 0) used += static_cast<std::size_t>(n);
    // A cut piece reports its uncut length, so used can overshoot. Clamping it to the buffer size
    // makes later appends return at once and keeps the remaining size from wrapping round.
    if (used > sizeof text) used = sizeof text;
  };
  text[0] = '\0';
  if (total == 0) append("%s", "No byte differs from the reference ROM");
  for (int i = 0; i < total && i < kChangeBoxRuns; ++i) {
    char line[48];
    formatChangeRun(runs[i], line, sizeof line);
    const char* where = whereOf(app, runs[i].table);
    append(i == 0 ? "%s %s" : "\n%s %s", line, where ? where : "outside maps");
  }
  // total counts the runs found, not the runs stored: 205 runs give 200 lines and then "... and 5
  // more".
  if (total > kChangeBoxRuns) append("\n... and %d more", total - kChangeBoxRuns);
  tell(app, text, "Changed bytes", platform::Icon::Information);
}

void stopComparing(App& app) {
  if (!needReference(app)) return;
  endComparison(app.editor);
}

int referenceStatusText(const App& app, int table, int x, int y, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  out[0] = '\0';
  if (!comparing(app.reference) || table < 0 || table >= kMapViewCount) return 0;
  const MapView& view = app.views[table];
  if (x < 0 || y < 0 || x >= view.columns || y >= view.rows) return 0;
  const float reference = referenceValue(app.reference, view, x, y);
  const float difference = cellDifference(app.reference, view, x, y);
  int n;
  // A reference of 0 can't be divided by, so the percentage is left out there. Dividing by the
  // absolute value keeps the sign of the difference: reference -4 and difference +1 give +25.00%.
  if (reference != 0)
    n = std::snprintf(out, capacity, "reference %.2f, difference %+.2f (%+.2f%%)", static_cast<double>(reference),
                      static_cast<double>(difference), 100.0 * difference / std::fabs(static_cast<double>(reference)));
  else
    n = std::snprintf(out, capacity, "reference %.2f, difference %+.2f", static_cast<double>(reference),
                      static_cast<double>(difference));
  if (n < 0) return 0;
  return n < static_cast<int>(capacity) ? n : static_cast<int>(capacity) - 1;
}
