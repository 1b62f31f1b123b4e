// States are kept in fixed slots; positions map onto slots, so recording a step or dropping
// the oldest moves a few small numbers instead of whole states.
#include "editor/edit_history.h"

#include <cstring>

#include "bindings/script_items.h"
#include "platform/main_window.h"
#include "shell/app.h"

namespace {

// The snapshot order of the grids: Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map.
constexpr int kGridOrder[kSnapshotGrids] = {kIgnLo, kIgnHi, kFuelLo, kFuelHi, kEbcMap};
constexpr int kSpare = kHistoryStates;  // the position of the spare slot

static_assert(sizeof(MapGrid) == sizeof(HistorySnapshot::grids[0]));
static_assert(kSnapshotImageSize == kRomSize);
static_assert(kHistorySlots <= 256, "slot numbers are bytes");

HistorySnapshot& at(EditHistory& h, int position) { return h.slots[h.slotAt[position]]; }

// `from` is the first control whose value is read; those before it keep theirs.
void take(App& app, HistorySnapshot& state, int from = 0) {
  int items = app.items.count < kSnapshotItems ? app.items.count : kSnapshotItems;
  state.itemCount = items;
  for (int j = from; j < items; ++j) state.items[j] = itemValue(app, j);
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(state.grids[g], app.views[kGridOrder[g]].grid, sizeof(MapGrid));
  std::memcpy(state.image, app.document.pool.bytes, kSnapshotImageSize);
}

// Byte for byte: a cell set to -0 where it held 0 is a change.
bool same(const HistorySnapshot& a, const HistorySnapshot& b) {
  return a.itemCount == b.itemCount &&
         std::memcmp(a.items, b.items, sizeof(double) * static_cast<std::size_t>(a.itemCount)) == 0 &&
         std::memcmp(a.grids, b.grids, sizeof a.grids) == 0 &&
         std::memcmp(a.image, b.image, sizeof a.image) == 0;
}

void restore(App& app, const HistorySnapshot& state) {
  EditHistory& h = app.history;
  h.restoring = true;
  // Controls created since the state was taken keep what they show.
  int items = app.items.count < state.itemCount ? app.items.count : state.itemCount;
  for (int j = 0; j < items; ++j) {
    double now = itemValue(app, j);
    // A control already showing the value keeps its text as the user left it.
    if (std::memcmp(&now, &state.items[j], sizeof now) != 0)
      restoreItemValue(app, j, state.items[j]);
  }
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(app.views[kGridOrder[g]].grid, state.grids[g], sizeof(MapGrid));
  std::memcpy(app.document.pool.bytes, state.image, kSnapshotImageSize);
  h.restoring = false;
  if (app.window) app.window->repaintMain(false);
  // The image may now differ from what was saved.
  markDocumentEdited(app);
}

// The state after the outermost edit: a new newest step unless nothing changed.
void record(App& app) {
  EditHistory& h = app.history;
  HistorySnapshot& after = at(h, kSpare);
  take(app, after);
  if (same(after, at(h, h.cursor))) return;
  // The steps that could be redone are dropped; the spare takes their first slot.
  int next = h.cursor + 1;
  std::swap(h.slotAt[next], h.slotAt[kSpare]);
  if (next == kHistoryStates) {
    // Full: the oldest state falls away, every position moves down by one.
    std::uint8_t oldest = h.slotAt[0];
    for (int p = 0; p < kHistoryEdits; ++p) h.slotAt[p] = h.slotAt[p + 1];
    h.slotAt[kHistoryEdits] = h.slotAt[kSpare];
    h.slotAt[kSpare] = oldest;
    next = kHistoryEdits;
  }
  h.cursor = h.newest = next;
  markDocumentEdited(app);
}

void takeCurrent(App& app) {
  EditHistory& h = app.history;
  take(app, at(h, h.cursor));
  h.current = true;
}

constexpr std::array<std::uint8_t, kHistorySlots> identitySlots() {
  std::array<std::uint8_t, kHistorySlots> slots{};
  for (int i = 0; i < kHistorySlots; ++i) slots[i] = static_cast<std::uint8_t>(i);
  return slots;
}

}  // namespace

// Default-initialised: no slot is written before it is used.
EditHistory::EditHistory() : slotAt(identitySlots()), slots(new HistorySnapshot[kHistorySlots]) {}

void beginEdit(App& app) {
  EditHistory& h = app.history;
  // Another edit ends an open gesture; input inside an edit belongs to that edit.
  if (h.gesture && h.depth == 1) endOpenGesture(app);
  if (h.depth++ > 0) return;
  h.recording = !h.suspended && !h.restoring;
  if (!h.recording) return;
  // The maps and the image as they are now: what a save or an import changed since the last
  // step is part of the state the edit starts from. The controls as the last step left them:
  // the click, pick or typing that leads to this edit reached its control before the edit
  // could begin, and belongs to the edit.
  HistorySnapshot& before = at(h, h.cursor);
  int known = h.current ? before.itemCount : 0;
  take(app, before, known < app.items.count ? known : app.items.count);
  h.current = true;
}

void endEdit(App& app) {
  EditHistory& h = app.history;
  if (h.depth == 0 || --h.depth > 0) return;
  if (h.recording) record(app);
  h.recording = false;
}

void beginGesture(App& app, const void* owner) {
  EditHistory& h = app.history;
  if (owner == nullptr || h.gesture == owner) return;
  if (h.gesture) endOpenGesture(app);
  if (h.depth > 0) return;  // inside another edit: part of it
  beginEdit(app);
  h.gesture = owner;
}

void endGesture(App& app, const void* owner) {
  EditHistory& h = app.history;
  if (owner == nullptr || h.gesture != owner) return;
  h.gesture = nullptr;
  endEdit(app);
}

void endOpenGesture(App& app) { endGesture(app, app.history.gesture); }

void stepBack(App& app) {
  endOpenGesture(app);
  EditHistory& h = app.history;
  if (h.suspended || h.depth > 0 || h.cursor == 0) return;
  // Taken afresh, so stepping forward again returns to exactly this state.
  takeCurrent(app);
  --h.cursor;
  restore(app, at(h, h.cursor));
}

void stepForward(App& app) {
  endOpenGesture(app);
  EditHistory& h = app.history;
  if (h.suspended || h.depth > 0 || h.cursor == h.newest) return;
  takeCurrent(app);
  ++h.cursor;
  restore(app, at(h, h.cursor));
}

void noteItemValue(App& app, int item) {
  EditHistory& h = app.history;
  if (h.depth > 0 || !h.current || item < 0 || item >= kSnapshotItems || item >= app.items.count)
    return;
  HistorySnapshot& state = at(h, h.cursor);
  for (int j = state.itemCount; j < item; ++j) state.items[j] = itemValue(app, j);
  if (state.itemCount <= item) state.itemCount = item + 1;
  state.items[item] = itemValue(app, item);
}

int undoableSteps(const App& app) { return app.history.cursor; }
int redoableSteps(const App& app) { return app.history.newest - app.history.cursor; }

void suspendSnapshots(App& app) { app.history.suspended = true; }
void resumeSnapshots(App& app) { app.history.suspended = false; }

void clearHistory(App& app) {
  endOpenGesture(app);
  app.history.recording = false;  // an edit still running belonged to what was there before
  app.history.cursor = 0;
  app.history.newest = 0;
  app.history.current = false;
}

void startHistory(App& app) {
  clearHistory(app);
  takeCurrent(app);
}
