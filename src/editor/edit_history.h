// Undo and redo: up to 60 snapshots of the five map grids and of every script control's value.
// Position 0 is the newest; the cursor marks the current one.
#pragma once

#include <array>
#include <cstdint>

struct App;

inline constexpr int kHistorySlots = 64;
inline constexpr int kHistoryInUse = 60;
inline constexpr int kSnapshotItems = 512;
inline constexpr int kSnapshotGrids = 5;  // in the order Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map
inline constexpr int kSnapshotGridSize = 32;

struct HistorySnapshot {
  float items[kSnapshotItems];
  std::int32_t itemCount;  // items that existed when it was taken
  float grids[kSnapshotGrids][kSnapshotGridSize][kSnapshotGridSize];
};

// Position p starts in slot p.
constexpr std::array<std::uint8_t, kHistorySlots> identitySlotMap() {
  std::array<std::uint8_t, kHistorySlots> map{};
  for (int i = 0; i < kHistorySlots; ++i) map[i] = static_cast<std::uint8_t>(i);
  return map;
}

struct EditHistory {
  bool suspended = true;               // snapshots do nothing; so at program start
  std::int32_t cursor = 0;             // position of the current snapshot
  std::int32_t count = 0;              // positions in use, 0 to 60
  // position -> storage slot; moving positions moves no data
  std::array<std::uint8_t, kHistorySlots> slotAt = identitySlotMap();
  HistorySnapshot slots[kHistorySlots];
};

// Records the current state before a user's edit, and marks the document edited.
// Does nothing while suspended.
void takeSnapshot(App& app);
// Ctrl+Z and Ctrl+Y. Both leave snapshots resumed, even when they were suspended before.
void stepBack(App& app);
void stepForward(App& app);

void suspendSnapshots(App& app);
void resumeSnapshots(App& app);
// Empties the history (count 0, cursor 0), as every successful Open does.
void clearHistory(App& app);
