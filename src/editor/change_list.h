// The bytes a save would write now that differ from the reference ROM, as runs: each run lies
// wholly inside one map's bytes (those its binding reads) or wholly outside every map.
#pragma once

#include <cstdint>

#include "rom/buffer_pool.h"

struct EditorContext;

struct ChangeRun {
  std::int32_t start = 0;  // buffer index of the first differing byte
  std::int32_t end = 0;    // of the last, inclusive
  std::int32_t table = -1; // the map (table number 0 to 4) the run lies in, -1 outside maps
  std::int32_t count() const { return end - start + 1; }
};

// Every byte can start a run when regions alternate; no list is ever longer.
inline constexpr int kMaxChangeRuns = kRomSize;

// The image Save would write now: the grids encoded into a copy of the image, in Save's order
// of views. The document (pool, grids, history, saved flag) is left exactly as it was.
void imageASaveWouldWrite(EditorContext& editor, std::uint8_t (&out)[kRomSize]);

// The map whose bytes hold buffer index `index` of the image: the lowest table number whose
// binding reads it, or -1.
void mapRegions(const EditorContext& editor, std::int8_t (&regions)[kRomSize]);

// Fills `runs` with the first `capacity` runs in address order; returns how many there are in
// all. Nothing (0) while not comparing.
int listChangeRuns(EditorContext& editor, ChangeRun* runs, int capacity);
