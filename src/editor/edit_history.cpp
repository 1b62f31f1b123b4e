// States are kept in fixed slots; positions map onto slots, so recording a step or dropping
// the oldest moves a few small numbers instead of whole states.
#include "editor/edit_history.h"

#include <cstring>

#include "editor/editor_context.h"
#include "platform/main_window.h"
#include "rom/rom_document.h"

namespace {

constexpr int kSpare = kHistoryStates;  // the position of the spare slot

static_assert(kSnapshotGrids == kMapViewCount, "a state keeps the grids in kViewOrder");
static_assert(sizeof(MapGrid) == sizeof(HistorySnapshot::grids[0]));
static_assert(kSnapshotImageSize == kRomSize);
static_assert(kHistorySlots <= 256, "slot numbers are bytes");

HistorySnapshot& at(EditHistory& h, int position) { return h.slots[h.slotAt[position]]; }

// A recorded step or a restore: the image no longer matches the file.
void markEdited(EditorContext& editor) { editor.document.saved = false; }

// `from` is the first control whose value is read; those before it keep theirs.
void take(EditorContext& editor, HistorySnapshot& state, int from = 0) {
  const int count = editor.controlValues.count();
  int items = count < kSnapshotItems ? count : kSnapshotItems;
  state.itemCount = items;
  if (from < items) editor.controlValues.read(from, items, state.items + from);
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(state.grids[g], editor.views[kViewOrder[g]].grid, sizeof(MapGrid));
  std::memcpy(state.image, editor.document.pool.bytes, kSnapshotImageSize);
}

// Byte for byte: a cell set to -0 where it held 0 is a change.
bool same(const HistorySnapshot& a, const HistorySnapshot& b) {
  return a.itemCount == b.itemCount &&
         std::memcmp(a.items, b.items, sizeof(double) * static_cast<std::size_t>(a.itemCount)) == 0 &&
         std::memcmp(a.grids, b.grids, sizeof a.grids) == 0 &&
         std::memcmp(a.image, b.image, sizeof a.image) == 0;
}

void restore(EditorContext& editor, const HistorySnapshot& state) {
  EditHistory& h = editor.history;
  h.restoring = true;
  // Controls created since the state was taken keep what they show.
  ControlValues& values = editor.controlValues;
  const int count = values.count();
  int items = count < state.itemCount ? count : state.itemCount;
  for (int j = 0; j < items; ++j) {
    // One at a time: setting a control may change what another reads (a radio group).
    double now = 0;
    values.read(j, j + 1, &now);
    // A control already showing the value keeps its text as the user left it.
    if (std::memcmp(&now, &state.items[j], sizeof now) != 0)
      values.restore(j, state.items[j]);
  }
  for (int g = 0; g < kSnapshotGrids; ++g)
    std::memcpy(editor.views[kViewOrder[g]].grid, state.grids[g], sizeof(MapGrid));
  std::memcpy(editor.document.pool.bytes, state.image, kSnapshotImageSize);
  h.restoring = false;
  if (editor.window) editor.window->repaintMain(false);
  // The image may now differ from what was saved.
  markEdited(editor);
}

// The state after the outermost edit: a new newest step unless nothing changed.
void record(EditorContext& editor) {
  EditHistory& h = editor.history;
  HistorySnapshot& after = at(h, kSpare);
  take(editor, after);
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
  markEdited(editor);
}

void takeCurrent(EditorContext& editor) {
  EditHistory& h = editor.history;
  take(editor, at(h, h.cursor));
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

void beginEdit(EditorContext& editor) {
  EditHistory& h = editor.history;
  // Another edit ends an open gesture; input inside an edit belongs to that edit.
  if (h.gesture && h.depth == 1) endOpenGesture(editor);
  if (h.depth++ > 0) return;
  h.recording = !h.suspended && !h.restoring;
  if (!h.recording) return;
  // The maps and the image as they are now: what a save or an import changed since the last
  // step is part of the state the edit starts from. The controls as the last step left them:
  // the click, pick or typing that leads to this edit reached its control before the edit
  // could begin, and belongs to the edit.
  HistorySnapshot& before = at(h, h.cursor);
  int known = h.current ? before.itemCount : 0;
  const int count = editor.controlValues.count();
  take(editor, before, known < count ? known : count);
  h.current = true;
}

void endEdit(EditorContext& editor) {
  EditHistory& h = editor.history;
  if (h.depth == 0 || --h.depth > 0) return;
  if (h.recording) record(editor);
  h.recording = false;
}

void beginGesture(EditorContext& editor, const void* owner) {
  EditHistory& h = editor.history;
  if (owner == nullptr || h.gesture == owner) return;
  if (h.gesture) endOpenGesture(editor);
  if (h.depth > 0) return;  // inside another edit: part of it
  beginEdit(editor);
  h.gesture = owner;
}

void endGesture(EditorContext& editor, const void* owner) {
  EditHistory& h = editor.history;
  if (owner == nullptr || h.gesture != owner) return;
  h.gesture = nullptr;
  endEdit(editor);
}

void endOpenGesture(EditorContext& editor) { endGesture(editor, editor.history.gesture); }

void stepBack(EditorContext& editor) {
  endOpenGesture(editor);
  EditHistory& h = editor.history;
  if (h.suspended || h.depth > 0 || h.cursor == 0) return;
  // Taken afresh, so stepping forward again returns to exactly this state.
  takeCurrent(editor);
  --h.cursor;
  restore(editor, at(h, h.cursor));
}

void stepForward(EditorContext& editor) {
  endOpenGesture(editor);
  EditHistory& h = editor.history;
  if (h.suspended || h.depth > 0 || h.cursor == h.newest) return;
  takeCurrent(editor);
  ++h.cursor;
  restore(editor, at(h, h.cursor));
}

void noteItemValue(EditorContext& editor, int item) {
  EditHistory& h = editor.history;
  if (h.depth > 0 || !h.current || item < 0 || item >= kSnapshotItems ||
      item >= editor.controlValues.count())
    return;
  HistorySnapshot& state = at(h, h.cursor);
  // Controls created since the state was taken join it with their values, up to `item`.
  const int from = state.itemCount < item ? state.itemCount : item;
  editor.controlValues.read(from, item + 1, state.items + from);
  if (state.itemCount <= item) state.itemCount = item + 1;
}

int undoableSteps(const EditorContext& editor) { return editor.history.cursor; }
int redoableSteps(const EditorContext& editor) {
  return editor.history.newest - editor.history.cursor;
}

void suspendSnapshots(EditorContext& editor) { editor.history.suspended = true; }
void resumeSnapshots(EditorContext& editor) { editor.history.suspended = false; }

void clearHistory(EditorContext& editor) {
  endOpenGesture(editor);
  editor.history.recording = false;  // an edit still running belonged to what was there before
  editor.history.cursor = 0;
  editor.history.newest = 0;
  editor.history.current = false;
}

void startHistory(EditorContext& editor) {
  clearHistory(editor);
  takeCurrent(editor);
}
