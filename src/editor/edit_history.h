// Undo and redo, one user edit per step. Each state keeps all that a restore brings back: the
// five map grids, every script control's value and the 32768 image bytes, so the page and the
// ROM never disagree after a restore. Positions run from 0 (the oldest state) to `newest`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

struct EditorContext;

// The script controls' values as a history state keeps them ("GetItem"'s reading). The
// program's control table answers; a test may answer from a plain table.
class ControlValues {
 public:
  // The controls that exist now.
  virtual int count() const = 0;
  // values[j] = the value of control j for from <= j < to (0 <= from, to <= count()).
  virtual void read(int from, int to, double* values) = 0;
  // Control `item` shows `value` as "GetItem" would read it, without a notification.
  virtual void restore(int item, double value) = 0;

 protected:
  ~ControlValues() = default;
};

inline constexpr int kHistoryEdits = 60;                  // undoable edits kept
inline constexpr int kHistoryStates = kHistoryEdits + 1;  // the state before each, and the newest
inline constexpr int kHistorySlots = kHistoryStates + 1;  // and one to take a state aside in
inline constexpr int kSnapshotItems = 512;
inline constexpr int kSnapshotGrids = 5;  // in kViewOrder: Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map
inline constexpr int kSnapshotGridSize = 32;
inline constexpr int kSnapshotImageSize = 32768;

// No initialisers: a slot stays as the allocator gave it until a state is taken into it, so
// slots never used cost no memory.
struct HistorySnapshot {
  std::int32_t itemCount;  // controls that existed when it was taken
  double items[kSnapshotItems];
  float grids[kSnapshotGrids][kSnapshotGridSize][kSnapshotGridSize];
  std::uint8_t image[kSnapshotImageSize];
};

struct EditHistory {
  EditHistory();

  bool suspended = true;     // edits record nothing; so at program start and with no document
  bool restoring = false;    // a restore sets the controls: their notifications run no handler
  std::int32_t depth = 0;    // edits in progress; the outermost one records the step
  bool recording = false;    // the outermost edit took the state before it
  const void* gesture = nullptr;  // what holds the open gesture (a plot's view, a scroll bar)
  std::int32_t cursor = 0;   // position of the state shown
  std::int32_t newest = 0;   // position of the newest state; 0: nothing recorded
  bool current = false;      // the state at the cursor was taken or restored (not left over)
  // position -> slot; the slot at kHistoryStates is the spare a new state is taken into
  std::array<std::uint8_t, kHistorySlots> slotAt;
  std::unique_ptr<HistorySnapshot[]> slots;  // kHistorySlots, allocated once
};

// One user edit: the state before it is taken at the first begin (the controls' values as the
// last step, restore or start left them, since the input that leads to an edit reaches its
// control first; everything else as it is), and at the matching end the
// state after it becomes the newest step, dropping the steps that could be redone. An edit that
// changed nothing (no cell, control value or image byte) records no step. Nested edits make one
// step. Nothing is recorded while suspended.
void beginEdit(EditorContext& editor);
void endEdit(EditorContext& editor);

// An edit for the length of a C++ scope.
class EditStep {
 public:
  explicit EditStep(EditorContext& editor) : editor_(editor) { beginEdit(editor_); }
  ~EditStep() { endEdit(editor_); }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;

 private:
  EditorContext& editor_;
};

// A gesture is one edit from its first input to its end (a plot drag from press to release,
// a scroll bar from its first notification to the end of scrolling). Further input from the
// same owner while it is open belongs to it; any other edit, Ctrl+Z, Ctrl+Y or document
// command ends it first.
void beginGesture(EditorContext& editor, const void* owner);
void endGesture(EditorContext& editor, const void* owner);
void endOpenGesture(EditorContext& editor);

// A script set control `item` (or created it) outside any edit: that value is what the next
// edit starts from.
void noteItemValue(EditorContext& editor, int item);

// Ctrl+Z: the state before the newest edit not undone. Ctrl+Y: the state after it. Neither
// runs a handler or records anything; both do nothing while no document is open or while an
// edit is in progress.
void stepBack(EditorContext& editor);
void stepForward(EditorContext& editor);
int undoableSteps(const EditorContext& editor);
int redoableSteps(const EditorContext& editor);

void suspendSnapshots(EditorContext& editor);
void resumeSnapshots(EditorContext& editor);
// Empties the history.
void clearHistory(EditorContext& editor);
// Empties it and takes the state to step back to first, as every successful Open does once
// its hooks have run.
void startHistory(EditorContext& editor);
