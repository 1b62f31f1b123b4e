// A reference ROM to compare the document with: its 32768 bytes, read once and never written,
// and its maps decoded with the document's bindings. Fixed storage, one per process.
#pragma once

#include <cstdint>

#include "editor/map_view.h"
#include "rom/buffer_pool.h"

struct EditorContext;

inline constexpr int kReferencePathCapacity = 1024;

struct ReferenceRom {
  bool loaded = false;          // comparing: the marks, the status and the commands work
  bool showDifference = false;  // "Show difference": cells show document - reference
  char path[kReferencePathCapacity] = {};
  std::uint8_t image[kRomSize] = {};    // the file's first 32768 bytes, padded with 0
  MapGrid grids[5] = {};                // ORDER MapTable; cells outside the image: the document's
};

// Reads the first 32768 bytes of `path` (a shorter file is padded with 0) and decodes the
// five maps with the views' current bindings. False, and no comparison, when the file cannot
// be read. The document is not touched.
bool loadReference(EditorContext& editor, const char* path);
// Ends the comparison ("Stop comparing", a new Open or Close).
void endComparison(EditorContext& editor);
bool comparing(const ReferenceRom& reference);

// Decodes the reference's bytes into the view's reference grid, with the view's decoder and
// `source` (the hook answers its own populate just used). Nothing while not comparing.
void decodeReference(EditorContext& editor, const MapView& view, const MapSource& source);

// The reference value of cell [x][y] of `view`.
float referenceValue(const ReferenceRom& reference, const MapView& view, int x, int y);
// Document - reference of cell [x][y], in single precision as the grids hold values.
float cellDifference(const ReferenceRom& reference, const MapView& view, int x, int y);
// Whether cell [x][y] differs from the reference (false while not comparing).
bool cellDiffers(const ReferenceRom& reference, const MapView& view, int x, int y);
// The largest |document - reference| over the bound cells; 0 when none differ.
float largestDifference(const ReferenceRom& reference, const MapView& view);

// "Show difference": white at 0, toward blue below and red above, reaching the full colour at
// +-largest (the scale is symmetric round 0). All white when largest is 0.
platform::Rgb differenceColour(float difference, float largest);
// Colour of the 2-pixel inner frame that marks a cell differing from the reference.
inline constexpr platform::Rgb kChangedMark{0, 176, 0};
inline constexpr int kChangedMarkWidth = 2;
