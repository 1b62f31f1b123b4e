// The editable form of one calibration map: its decoded grid, selection, binding to the
// ROM image, live operating point and the six functions that label, decode, edit and encode it.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "rom/buffer_pool.h"

struct EditorContext;
struct MapView;

inline constexpr int kGridSize = 32;  // columns and rows are each at most this
inline constexpr int kMapViewCount = 5;

// Table numbers: how scripts name the views, and the index into the views of an EditorContext.
enum MapTable : int { kFuelLo = 0, kFuelHi = 1, kIgnLo = 2, kIgnHi = 3, kEbcMap = 4 };
// ORDER the views' working order: Open binds them, populateAll and dumpAll go through them,
// Save encodes them and a history state keeps their grids in this order.
inline constexpr int kViewOrder[kMapViewCount] = {kIgnLo, kIgnHi, kFuelLo, kFuelHi, kEbcMap};
// Table numbers 5 to 8 name the live-log grids of these views, in this order.
inline constexpr int kLiveLogTables[4] = {kFuelLo, kFuelHi, kIgnLo, kIgnHi};

// View modes, as the view-mode strip numbers them.
enum MapViewMode : std::int32_t {
  kModeGrid = 0, kMode2D = 1, kModeLambdaLog = 2, kModeDutyCycle = 3, kMode3D = 4,
};

// Grid geometry in grid pixels: a 60-pixel header column, two 20-pixel header rows,
// cells of 60 x 20. Cell [x][y] spans 60 + 60x .. 120 + 60x, 40 + 20y .. 60 + 20y.
inline constexpr int kCellWidth = 60;
inline constexpr int kCellHeight = 20;
inline constexpr int kHeaderWidth = 60;
inline constexpr int kHeaderHeight = 40;

using MapGrid = float[kGridSize][kGridSize];  // indexed [x][y]; [x][y] lies at x * 32 + y

// Where a decoder finds the map, as the view's own hooks give it at the start of a populate.
struct MapSource {
  std::int64_t position = 0;  // buffer index of the first cell byte
  std::int64_t columns = 0;
  std::int64_t rows = 0;
};

// The bytes a decoder reads: the ROM image part from `image`, the scratch area from `pool`.
// The document's pool serves both; a reference ROM brings its own image.
struct MapBytes {
  const std::uint8_t* image = nullptr;  // buffer indices 0 .. kRomSize - 1
  const std::uint8_t* pool = nullptr;   // the whole pool; serves kRomSize .. kPoolSize - 1
  bool contains(std::int64_t index) const {
    return static_cast<std::uint64_t>(index) < static_cast<std::uint64_t>(kPoolSize);
  }
  // 0 outside the pool.
  std::uint8_t at(std::int64_t index) const {
    if (!contains(index)) return 0;
    return (index < kRomSize ? image : pool)[index];  // a select, not a branch
  }
};

// The six functions of a view. Any may be null; a view without them is left alone by the tools.
// Label functions return a text that stays valid until the next label call (EditorContext::mapLabels).
struct MapViewFunctions {
  const char* (*columnLabel)(EditorContext& editor, int index) = nullptr;  // index -1: corner label
  const char* (*rowLabel)(EditorContext& editor, int index) = nullptr;     // index -1: corner label
  float (*decodeCell)(EditorContext& editor, const MapSource& source, int x, int y, int columns,
                      int rows, float raw) = nullptr;
  void (*addToCell)(float& cell, int columns, int rows, int x, int y, float amount) = nullptr;
  void (*multiplyCell)(float& cell, int columns, int rows, int x, int y, float factor) = nullptr;
  void (*encodeMap)(EditorContext& editor, MapView& view, MapGrid& grid, int columns,
                    int rows) = nullptr;
  bool decodeReadsHooks = false;  // decodeCell reads the map where the view's hooks place it
  // The whole map at once into `grid`, from `bytes`, as populate would with decodeCell on
  // every cell; when set, populate calls only this (one call per map instead of one per cell).
  // The same function decodes a reference ROM's bytes with the document's binding.
  void (*decodeMap)(const MapView& view, const MapSource& source, const MapBytes& bytes,
                    MapGrid& grid) = nullptr;
  // What a save would leave in cell [x][y] (encode, then decode) and the byte it writes there.
  float (*storedCell)(EditorContext& editor, const MapView& view, int x, int y,
                      std::uint8_t& byte) = nullptr;
};

// The hooks that place a view's map: position, column count, row count.
struct MapHooks {
  const char* position = "";
  const char* columns = "";
  const char* rows = "";
};

// A number being typed into the current cell; fixed room, nothing allocated per key.
inline constexpr int kCellEntryCapacity = 64;
struct CellEntry {
  bool open = false;
  bool invalid = false;  // Enter found no number: the entry stays open, marked red
  char text[kCellEntryCapacity] = {};
};

struct MapView {
  int table = 0;                // its table number (0 to 4), also its grid window's number
  bool hasWindow = false;       // its grid window exists
  MapViewFunctions functions;   // set once when the main window is built, then never changed
  MapHooks hooks;               // set with the functions
  const char* caption = "";     // tab text: "Fuel Lo", "Fuel Hi", "Ign Lo", "Ign Hi", "EBC Map"

  platform::Rgb lowColour{};    // gradient end at the lower limit
  platform::Rgb highColour{};   // gradient end at the upper limit
  float lowerLimit = 0;
  float upperLimit = 0;

  MapGrid grid{};
  MapGrid liveLog{};            // values logged at the live operating point

  std::int32_t dataPosition = 0;  // buffer index of the map's first byte, set by bind
  std::int32_t viewMode = kModeGrid;

  std::int32_t dragAnchorX = -1, dragAnchorY = -1;  // grid pixels; -1 while no drag
  std::int32_t dragPointX = -1, dragPointY = -1;
  std::int32_t scrollX = 0, scrollY = 0;            // 0 or negative: the content moved left, up
  std::int32_t clientWidth = -1, clientHeight = -1; // -1 until the window is first sized

  std::int32_t columns = 0, rows = 0;  // bound size, 0 to 32 each

  std::int32_t liveX = 0, liveY = 0;                  // live operating point cell
  std::uint8_t liveXFraction = 0, liveYFraction = 0;  // toward the next column / row, in 1/255
  // A poll of the selected port has stored the live fields and polling goes on: only then do
  // the live block and the live value show.
  bool liveShown = false;

  std::uint8_t selection[kGridSize][kGridSize]{};     // [x][y], non-zero: selected

  // The current cell: the last clicked cell, the selection's anchor, where typing goes.
  std::int32_t currentX = 0, currentY = 0;
  // The far corner of a Shift extension from the current cell.
  std::int32_t cornerX = 0, cornerY = 0;
  // The cell under the pointer, -1 when the pointer is elsewhere (the status bar shows it).
  std::int32_t hoverX = -1, hoverY = -1;
  CellEntry entry;                                    // the small entry over the current cell
};

// The label functions' shared text and the unit flag of the last map-sensor label.
struct MapLabelState {
  char text[32] = {};
  std::uint8_t boostLabelFlag = 0;  // 0: "in/Hg" (vacuum), 1: "psi" (boost)
};

// Gives the five views of `editor` their table numbers, functions, hooks, limits and colours.
void setUpMapViews(EditorContext& editor);

// The view of a table number 0 to 4, or nullptr.
MapView* mapViewOf(EditorContext& editor, int table);
// The live-log grid of a table number 5 to 8, or nullptr.
MapGrid* liveLogOf(EditorContext& editor, int table);

// Stores the binding; counts outside 0 to 32 are clamped (with a "script.log" line).
void bind(EditorContext& editor, MapView& view, std::int32_t dataPosition, std::int64_t columns,
          std::int64_t rows);
// What Open does after its "open" hook: asks the nine map-location hooks in their order, then binds the
// views Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map.
void bindAllFromHooks(EditorContext& editor);
// Fills the grid from the ROM image; bytes outside the pool leave their cells as they were.
void populate(EditorContext& editor, MapView& view);
// Encodes the grid into the image (when the view has an encoder), populates, repaints.
void dump(EditorContext& editor, MapView& view);
// populate / dump on all five views in the order Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map.
void populateAll(EditorContext& editor);
void dumpAll(EditorContext& editor);

// Gradient colour of `value` between the view's limits; mode 3 maps 0 to 100 onto the gradient.
platform::Rgb colourOf(const MapView& view, float value, std::int32_t viewMode);

// Asks the grid window of `view` to repaint (no-op without a main window).
void repaintView(EditorContext& editor, const MapView& view, bool erase);

// The integer a row label's text starts with (leading decimal digits, 0 if none).
int labelNumber(const char* text);
