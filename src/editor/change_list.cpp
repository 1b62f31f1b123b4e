// Runs of bytes that differ between the image a save would write and the reference ROM.
#include "editor/change_list.h"

#include <cstring>

#include "editor/editor_context.h"
#include "editor/map_encoding.h"
#include "editor/reference_rom.h"
#include "rom/rom_document.h"

namespace {

// The bytes the binding of `view` reads: its cells, and for a fuel map the column multipliers.
std::int64_t boundBytes(const MapView& view) {
  const std::int64_t cells = std::int64_t{view.columns} * view.rows;
  return cells + (view.functions.encodeMap == fuelEncode ? view.columns : 0);
}

}  // namespace

void imageASaveWouldWrite(EditorContext& editor, std::uint8_t (&out)[kRomSize]) {
  // The encoders write the pool (the image, or scratch bytes where a script placed a map) and
  // may lower grid values; both are put back afterwards, byte for byte.
  static BufferPool kept;
  std::memcpy(kept.bytes, editor.document.pool.bytes, kPoolSize);
  for (int t : kViewOrder) {
    MapView& view = editor.views[t];
    if (!view.functions.encodeMap) continue;
    MapGrid grid;
    std::memcpy(grid, view.grid, sizeof grid);
    view.functions.encodeMap(editor, view, grid, view.columns, view.rows);
  }
  std::memcpy(out, editor.document.pool.bytes, kRomSize);
  std::memcpy(editor.document.pool.bytes, kept.bytes, kPoolSize);
}

void mapRegions(const EditorContext& editor, std::int8_t (&regions)[kRomSize]) {
  std::memset(regions, -1, sizeof regions);
  // Highest table first, so a byte two maps read belongs to the lower table number.
  for (int t = kMapViewCount - 1; t >= 0; --t) {
    const MapView& view = editor.views[t];
    std::int64_t from = view.dataPosition, to = from + boundBytes(view);
    if (from < 0) from = 0;
    if (to > kRomSize) to = kRomSize;
    for (std::int64_t i = from; i < to; ++i) regions[i] = static_cast<std::int8_t>(t);
  }
}

int listChangeRuns(EditorContext& editor, ChangeRun* runs, int capacity) {
  if (!comparing(editor.reference)) return 0;
  static std::uint8_t saved[kRomSize];
  static std::int8_t regions[kRomSize];
  imageASaveWouldWrite(editor, saved);
  mapRegions(editor, regions);
  const std::uint8_t* reference = editor.reference.image;
  int total = 0;
  ChangeRun run;
  bool open = false;
  for (std::int32_t i = 0; i <= kRomSize; ++i) {
    const bool differs = i < kRomSize && saved[i] != reference[i];
    // A run ends at a byte that is the same, or where the region changes.
    if (open && (!differs || regions[i] != run.table)) {
      if (total < capacity) runs[total] = run;
      ++total;
      open = false;
    }
    if (!differs) continue;
    if (!open) {
      run.start = i;
      run.table = regions[i];
      open = true;
    }
    run.end = i;
  }
  return total;
}
