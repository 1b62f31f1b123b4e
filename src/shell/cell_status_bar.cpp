// The Cell part of the status bar.
#include "shell/cell_status_bar.h"

#include <cstdio>

#include "editor/cell_status.h"
#include "editor/map_selection.h"
#include "editor/surface_view.h"
#include "editor/table_tools.h"
#include "livedata/afr_log.h"
#include "platform/main_window.h"
#include "platform/number_text.h"
#include "shell/app.h"
#include "shell/compare_commands.h"
#include "shell/table_tools_commands.h"

namespace {
// Builds the Cell text for the current tab and hands it to the status bar. refreshCellStatus asks
// which cell to describe, gathers the comparison figures and the logged ratio into one extra text
// and passes that to the editor's formatter. The two pointer handlers keep the cell under the
// pointer in the view's hover fields and refresh once it changes.
constexpr std::size_t kStatusCapacity = 512;

// A fuel map cell's logged ratio, "AFR 14.52, weight 3.20"; empty where nothing was logged,
// for other maps and outside the map. Its length.
int afrStatusText(const App& app, int table, int x, int y, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  out[0] = '\0';
  if (table != kFuelLo && table != kFuelHi) return 0;
  const MapView& view = app.views[table];
  if (x < 0 || y < 0 || x >= view.columns || y >= view.rows) return 0;
  double mean = 0, weight = 0;
  if (!afrCell(app.live.afr, table == kFuelLo ? 0 : 1, x, y, mean, weight)) return 0;
  char meanText[32], weightText[32];
  platform::fixedText(mean, 0, 2, meanText, sizeof meanText);
  platform::fixedText(weight, 0, 2, weightText, sizeof weightText);
  const int n = std::snprintf(out, capacity, "AFR %s, weight %s", meanText, weightText);
  if (n < 0) return 0;
  // snprintf returns the length the uncut text would have had, so a cut text reports capacity - 1,
  // the characters really stored.
  return n < static_cast<int>(capacity) ? n : static_cast<int>(capacity) - 1;
}

}  // namespace

void refreshCellStatus(App& app) {
  if (!app.window) return;
  char text[kStatusCapacity];
  text[0] = '\0';
  std::size_t length = 0;
  if (const MapView* view = currentMapView(app)) {
    int x = 0, y = 0;
    statusCellOf(*view, x, y);
    // The comparison's figures, then a fuel map's logged air-fuel ratio.
    char extra[256];
    int used = referenceStatusText(app, view->table, x, y, extra, sizeof extra);
    if (used < 0) used = 0;
    // The separator " | " takes three characters, so with 256 bytes the ratio is joined on while
    // used is at most 252; a ratio that doesn't fit whole is cut.
    if (used > 0 && used + 3 < static_cast<int>(sizeof extra)) {
      char afr[96];
      if (afrStatusText(app, view->table, x, y, afr, sizeof afr) > 0)
        std::snprintf(extra + used, sizeof extra - static_cast<std::size_t>(used), " | %s", afr);
    } else if (used == 0) {
      afrStatusText(app, view->table, x, y, extra, sizeof extra);
    }
    length = cellStatusText(app.editor, *view, text, sizeof text, extra);
  }
  app.window->setStatusText(platform::StatusPart::Cell, std::string_view(text, length));
}

void gridPointerAt(App& app, MapView& view, int gx, int gy) {
  const CellHit hit = hitCell(view, gx, gy);  // -1, -1: in no cell
  // Moves within one cell stop here, so the text isn't rebuilt for every pixel.
  if (hit.x == view.hoverX && hit.y == view.hoverY) return;
  view.hoverX = hit.x;
  view.hoverY = hit.y;
  refreshCellStatus(app);
}

void surfacePointerAt(App& app, MapView& view, int x, int y) {
  const CellHit hit = surfaceCellAt(app.editor, view, x, y);  // -1, -1: over no cell
  // These are the hover fields gridPointerAt sets too, so both kinds of view feed the same status
  // text.
  if (hit.x == view.hoverX && hit.y == view.hoverY) return;
  view.hoverX = hit.x;
  view.hoverY = hit.y;
  refreshCellStatus(app);
}
