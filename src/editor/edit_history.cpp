// Snapshots are kept in fixed slots; positions map onto slots, so inserting a snapshot shifts
// at most 60 small numbers instead of 60 slots of grid data.
#include "editor/edit_history.h"

#include <cstring>

#include "platform/main_window.h"
#include "script/argument_readings.h"
#include "shell/app.h"

namespace {

// The snapshot order of the grids: Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map.
constexpr int kGridOrder[kSnapshotGrids] = {kIgnLo, kIgnHi, kFuelLo, kFuelHi, kEbcMap};

static_assert(sizeof(MapGrid) == sizeof(HistorySnapshot::grids[0]));

void restore(App& app, const HistorySnapshot& snap) {
  int items = app.items.count < snap.itemCount ? app.items.count : snap.itemCount;
  char text[32];
  for (int j = 0; j < items; ++j) {
    formatNumber(static_cast<double>(snap.items[j]), text, sizeof text);
    setItemFromText(app, j, text);
  }
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(app.views[kGridOrder[g]].grid, snap.grids[g], sizeof(MapGrid));
  if (app.window) app.window->repaintMain(false);
}

}  // namespace

void takeSnapshot(App& app) {
  EditHistory& h = app.history;
  if (h.suspended) return;
  // The slot about to fall off the end (position 60, or the first unused one) is reused.
  int last = h.count < kHistoryInUse ? h.count : kHistoryInUse;
  std::uint8_t reused = h.slotAt[last];
  for (int p = last; p > h.cursor; --p) h.slotAt[p] = h.slotAt[p - 1];
  h.slotAt[h.cursor] = reused;
  if (h.count < kHistoryInUse) ++h.count;

  HistorySnapshot& snap = h.slots[reused];
  snap.itemCount = app.items.count;
  for (int j = 0; j < app.items.count && j < kSnapshotItems; ++j)
    snap.items[j] = static_cast<float>(itemValue(app, j));
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(snap.grids[g], app.views[kGridOrder[g]].grid, sizeof(MapGrid));
  markDocumentEdited(app);
}

void stepBack(App& app) {
  EditHistory& h = app.history;
  h.suspended = true;
  if (h.cursor < h.count) {
      ++h.cursor;
    if (h.cursor == h.count) h.cursor = h.count - 1;
    restore(app, h.slots[h.slotAt[h.cursor]]);
    // The grids may now differ from what was saved.
    markDocumentEdited(app);
  }
  h.suspended = false;
}

void stepForward(App& app) {
  EditHistory& h = app.history;
  h.suspended = true;
  if (h.cursor > 0) {
      --h.cursor;
    restore(app, h.slots[h.slotAt[h.cursor]]);
    markDocumentEdited(app);
  }
  h.suspended = false;
}

void suspendSnapshots(App& app) { app.history.suspended = true; }
void resumeSnapshots(App& app) { app.history.suspended = false; }

void clearHistory(App& app) {
  app.history.count = 0;
  app.history.cursor = 0;
}
