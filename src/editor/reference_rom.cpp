// Reading the reference ROM and decoding its maps the way the document's are decoded.
#include "editor/reference_rom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/editor_context.h"
#include "editor/map_encoding.h"
#include "rom/rom_document.h"

namespace {

// Up to 32768 bytes from the start of a regular file, the rest left 0. False on a read error
// or anything but a regular file (a pipe would block, a directory holds no image).
bool readPadded(const char* path, std::uint8_t* image) {
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::size_t total = 0;
  std::memset(image, 0, kRomSize);
  while (ok && total < static_cast<std::size_t>(kRomSize)) {
    ssize_t n = read(fd, image + total, kRomSize - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  close(fd);
  return ok;
}

MapGrid& gridOf(ReferenceRom& reference, const MapView& view) { return reference.grids[view.table]; }
const MapGrid& gridOf(const ReferenceRom& reference, const MapView& view) {
  return reference.grids[view.table];
}

}  // namespace

bool loadReference(EditorContext& editor, const char* path) {
  ReferenceRom& reference = editor.reference;
  // Read aside first: a failed read keeps the comparison that was running, if any.
  static std::uint8_t image[kRomSize];
  if (path == nullptr || path[0] == '\0' || !readPadded(path, image)) return false;
  std::memcpy(reference.image, image, kRomSize);
  std::snprintf(reference.path, sizeof reference.path, "%s", path);
  reference.loaded = true;
  for (MapView& view : editor.views) decodeReference(editor, view, mapSourceOf(editor, view));
  for (MapView& view : editor.views) repaintView(editor, view, true);
  return true;
}

void endComparison(EditorContext& editor) {
  if (!editor.reference.loaded) return;
  editor.reference.loaded = false;
  editor.reference.showDifference = false;
  editor.reference.path[0] = '\0';
  for (MapView& view : editor.views) repaintView(editor, view, true);
}

bool comparing(const ReferenceRom& reference) { return reference.loaded; }

void decodeReference(EditorContext& editor, const MapView& view, const MapSource& source) {
  if (!editor.reference.loaded || view.table < 0 || view.table >= kMapViewCount) return;
  MapGrid& grid = gridOf(editor.reference, view);
  // Cells whose bytes lie outside the pool keep the document's values: nothing to compare.
  std::memcpy(grid, view.grid, sizeof grid);
  // The reference's image over the document's scratch area: a map a script placed beyond the
  // image reads the same bytes in both.
  const MapBytes bytes{editor.reference.image, editor.document.pool.bytes};
  if (view.functions.decodeMap) {
    view.functions.decodeMap(view, source, bytes, grid);
  } else {
    auto decode = view.functions.decodeCell;
    decodeCells(view, bytes, grid, [&](int x, int y, float raw) {
      return decode ? decode(editor, source, x, y, view.columns, view.rows, raw) : raw;
    });
  }
}

float referenceValue(const ReferenceRom& reference, const MapView& view, int x, int y) {
  return gridOf(reference, view)[x][y];
}

float cellDifference(const ReferenceRom& reference, const MapView& view, int x, int y) {
  return view.grid[x][y] - gridOf(reference, view)[x][y];
}

bool cellDiffers(const ReferenceRom& reference, const MapView& view, int x, int y) {
  if (!reference.loaded) return false;
  const float a = view.grid[x][y], b = gridOf(reference, view)[x][y];
  return a != b && !(std::isnan(a) && std::isnan(b));
}

float largestDifference(const ReferenceRom& reference, const MapView& view) {
  float largest = 0;
  for (int x = 0; x < view.columns; ++x)
    for (int y = 0; y < view.rows; ++y) {
      const float d = std::fabs(cellDifference(reference, view, x, y));
      if (d > largest) largest = d;  // NaN never compares greater
    }
  return largest;
}

platform::Rgb differenceColour(float difference, float largest) {
  double t = largest > 0 && std::isfinite(largest) ? std::fabs(static_cast<double>(difference)) / largest : 0;
  if (!(t > 0)) t = 0;  // NaN too
  if (t > 1) t = 1;
  const auto fade = static_cast<std::uint8_t>(255 * (1 - t));
  if (difference < 0) return platform::Rgb{fade, fade, 255};
  if (difference > 0) return platform::Rgb{255, fade, fade};
  return platform::Rgb{255, 255, 255};
}
