// Fuel, ignition and EBC cell encodings between the ROM image and the grids.
#include "editor/map_encoding.h"

#include <cfloat>
#include <cmath>

#include "editor/editor_context.h"
#include "editor/map_hooks.h"
#include "rom/rom_document.h"

namespace {

// Pool bytes by 64-bit index: outside the pool reads 0 and writes nothing.
inline std::uint8_t poolByte(const EditorContext& editor, std::int64_t index) {
  // The cast turns a negative index into a huge unsigned value, so a single comparison rejects
  // both ends of the range.
  return static_cast<std::uint64_t>(index) < static_cast<std::uint64_t>(kPoolSize)
             ? editor.document.pool.bytes[index]
             : 0;
}

// A dropped write reports nothing; the encoders carry on with the cells that do fit.
inline void storeByte(std::uint8_t* bytes, std::int64_t index, std::uint8_t value) {
  if (static_cast<std::uint64_t>(index) < static_cast<std::uint64_t>(kPoolSize)) bytes[index] = value;
}

}  // namespace

float gridValue(double value) {
  // Narrowing a finite double beyond float's range is undefined, so the limit is applied before
  // the cast.
  if (!std::isnan(value) && std::fabs(value) > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(value);
}

float ignitionDecode(EditorContext&, const MapSource&, int, int, int, int, float raw) {
  return ignitionValue(raw);
}

// The raw value is ignored because `source` may place the map elsewhere than the view's binding.
// The multipliers form one extra row after the cells: with position 1000, 16 columns and 20 rows,
// cell (3, 2) uses byte 1035 and multiplier 1323.
float fuelDecode(EditorContext& editor, const MapSource& source, int x, int y, int, int, float) {
  std::int64_t b = poolByte(editor, source.position + y * source.columns + x);
  std::int64_t m = poolByte(editor, source.position + source.columns * source.rows + x);
  return fuelValue(b, m);
}

float zeroDecode(EditorContext&, const MapSource&, int, int, int, int, float) { return 0.0f; }

MapSource mapSourceOf(EditorContext& editor, const MapView& view) {
  MapSource source{view.dataPosition, view.columns, view.rows};
  if (view.functions.decodeReadsHooks) {
    // Kept small enough that the decoder's index arithmetic cannot overflow; anything this
    // far out lies outside the pool anyway.
    auto keep = [](std::int64_t v, std::int64_t limit) { return v < -limit ? -limit : v > limit ? limit : v; };
    // With these limits columns * rows stays within 2^40, so adding the position reaches about
    // 2^41, far inside 64 bits.
    source.position = keep(hookIndex(editor.engine, view.hooks.position), std::int64_t{1} << 40);
    source.columns = keep(hookIndex(editor.engine, view.hooks.columns), std::int64_t{1} << 20);
    source.rows = keep(hookIndex(editor.engine, view.hooks.rows), std::int64_t{1} << 20);
  }
  return source;
}

MapBytes documentBytes(const EditorContext& editor) {
  return MapBytes{editor.document.pool.bytes, editor.document.pool.bytes};
}

void ignitionDecodeMap(const MapView& view, const MapSource&, const MapBytes& bytes, MapGrid& grid) {
  decodeCells(view, bytes, grid, [](int, int, float raw) { return ignitionValue(raw); });
}

void fuelDecodeMap(const MapView& view, const MapSource& source, const MapBytes& bytes, MapGrid& grid) {
  const std::int64_t multipliers = source.position + source.columns * source.rows;
  // The view's size must fit the source's, or x and y could run past the range checked here. Only
  // the first view.columns multipliers are read, so only they need to lie inside the image.
  if (source.position >= 0 && multipliers + view.columns <= kRomSize && view.columns <= source.columns &&
      view.rows <= source.rows) {
    // Cells and multipliers all inside the image: read them straight from it.
    const std::uint8_t* map = bytes.image + source.position;
    const std::uint8_t* factor = bytes.image + multipliers;
    // decodeCells still walks the view's own binding, so that decides which cells are stored,
    // while the values come from `source`.
    decodeCells(view, bytes, grid, [&](int x, int y, float) {
      return fuelValue(map[y * source.columns + x], factor[x]);
    });
    return;
  }
  decodeCells(view, bytes, grid, [&](int x, int y, float) {
    return fuelValue(bytes.at(source.position + y * source.columns + x), bytes.at(multipliers + x));
  });
}

void zeroDecodeMap(const MapView& view, const MapSource&, const MapBytes& bytes, MapGrid& grid) {
  decodeCells(view, bytes, grid, [](int, int, float) { return 0.0f; });
}

void ignitionEncode(EditorContext& editor, MapView& view, MapGrid& grid, int columns, int rows) {
  std::int64_t position = hookIndex(editor.engine, view.hooks.position);
  std::uint8_t* bytes = editor.document.pool.bytes;
  for (int y = 0; y < rows; ++y) {
    std::int64_t row = position + std::int64_t{y} * columns;
    for (int x = 0; x < columns; ++x) {
      float value = grid[x][y];
      // The grid itself is raised too, so it agrees with the stored byte: -6 gives byte 0. NaN
      // passes this test and stays in the grid, though its byte is 0.
      if (value < kIgnitionFloor) grid[x][y] = value = kIgnitionFloor;
      // Fractions of a quarter degree are lost: 10.3 gives 65.2, stored as 65, which decodes to
      // 10.25.
      storeByte(bytes, row + x, ignitionByte(value));
    }
  }
}

void fuelEncode(EditorContext& editor, MapView& view, MapGrid& grid, int columns, int rows) {
  std::int64_t position = hookIndex(editor.engine, view.hooks.position);
  std::uint8_t* bytes = editor.document.pool.bytes;
  // Goes column by column because the multiplier depends on the column's largest value, so editing
  // one cell can change every byte of its column.
  for (int x = 0; x < columns; ++x) {
    const float* column = grid[x];
    float max = 0;
    for (int y = 0; y < rows; ++y)
      if (column[y] > max) max = column[y];  // NaN never compares greater
    // A maximum of 150 gives q = 600 and k = 3; 150 is then stored as 200, and 50.3 as 67, which
    // decodes to 50.25. A column with nothing above 0 gets 1.
    std::uint8_t k = fuelMultiplierFor(max);
    for (int y = 0; y < rows; ++y) storeByte(bytes, position + std::int64_t{y} * columns + x, fuelByte(column[y], k));
    // Must stay directly after the last row, where fuelDecode looks for it.
    storeByte(bytes, position + std::int64_t{columns} * rows + x, k);
  }
}

float ignitionStoredCell(EditorContext&, const MapView& view, int x, int y, std::uint8_t& byte) {
  byte = ignitionByte(view.grid[x][y]);
  return ignitionValue(static_cast<float>(byte));
}

// Needs the whole column even for one cell, and leaves the grid unchanged. The result matches
// fuelEncode only while both use the same row count and multiplier rule.
float fuelStoredCell(EditorContext&, const MapView& view, int x, int y, std::uint8_t& byte) {
  const float* column = view.grid[x];
  float max = 0;
  for (int r = 0; r < view.rows; ++r)
    if (column[r] > max) max = column[r];  // as the encoder chooses the column's multiplier
  std::uint8_t k = fuelMultiplierFor(max);
  byte = fuelByte(column[y], k);
  return fuelValue(byte, k);
}

float zeroStoredCell(EditorContext& editor, const MapView& view, int x, int y, std::uint8_t& byte) {
  byte = poolByte(editor, std::int64_t{view.dataPosition} + std::int64_t{y} * view.columns + x);
  return 0.0f;
}

// No floor, ceiling or quarter step is applied to the sum; the encoders impose those limits when
// bytes are made.
void addToCell(float& cell, int, int, int, int, float amount) { cell = cell + amount; }

void multiplyCell(float& cell, int, int, int, int, float factor) { cell = cell * factor; }
