// The "3D" view mode: the map as a surface over the column x row grid, heights the cell values,
// drawn as a draw list back to front, with its camera (yaw, pitch, zoom) and its mouse: a left
// drag rotates, the wheel zooms, a double-click resets, a click selects the cell under it.
#pragma once

#include <cstdint>

#include "editor/map_view.h"
#include "platform/canvas.h"

struct EditorContext;
struct CellHit;  // editor/map_selection.h

inline constexpr float kSurfaceDefaultYaw = 30;    // degrees
inline constexpr float kSurfaceDefaultPitch = 35;  // degrees above the horizon
inline constexpr float kSurfaceMinPitch = 10, kSurfaceMaxPitch = 90;
inline constexpr float kSurfaceMinZoom = 0.25f, kSurfaceMaxZoom = 8;
inline constexpr float kSurfaceDegreesPerPixel = 0.5f;  // of a rotating drag
inline constexpr int kSurfaceClickSlack = 3;           // pixels a click may move and stay a click

// One per map view, kept across paints.
struct SurfaceCamera {
  float yaw = kSurfaceDefaultYaw;      // 0 to 360: 0 looks along the rows, column 0 at the left
  float pitch = kSurfaceDefaultPitch;  // 10 to 90: 90 looks straight down, row 0 at the top
  float zoom = 1;
  // The left-button gesture from press to release: a click, or a rotating drag.
  bool pressed = false;
  bool rotating = false;
  int pressX = 0, pressY = 0;
  float pressYaw = 0, pressPitch = 0;
  int wheelRest = 0;  // eighths of a degree short of a whole wheel notch
};

// A projected point: client pixels, and its distance from the viewer (greater is farther).
struct SurfacePoint {
  double x = 0, y = 0, depth = 0;
};

// The projection of one paint, from the client size, the camera and the view's limits.
struct SurfaceProjection {
  int columns = 0, rows = 0;
  double cosYaw = 1, sinYaw = 0, cosPitch = 1, sinPitch = 0;
  double cell = 0;     // world units per cell: the longer side spans 2
  double scale = 0;    // pixels per world unit
  double centreX = 0, centreY = 0;
  double lower = 0, range = 1;  // the values that span one world unit of height (heightSpanOf)

  // Column and row in cells (cell [c][r]'s centre at (c, r)) at height `value`.
  SurfacePoint project(double column, double row, double value) const;
};

// The heights: the map's own lowest to highest value, widened to a tenth of the view's limits
// when it spans less (a flat map then lies mid-height). Values beyond stretch up to half the
// span further, so that a wild value cannot throw the picture off the window.
void heightSpanOf(const MapView& view, double& lower, double& range);

// False (nothing drawn or hit) while the window has no size or the map no cells.
bool surfaceProjectionOf(const MapView& view, const SurfaceCamera& camera, SurfaceProjection& out);

// The camera of `view`.
SurfaceCamera& surfaceCameraOf(EditorContext& editor, const MapView& view);

// Paints `view` in client pixels: cells back to front, each four triangles from its centre
// (at its value) to its corners (the mean of the cells meeting there), in the grid's colour
// shaded by facing; the selection outlined, the reference as a wireframe while comparing, the
// axis labels at the near edges, the live point as a marker.
void paintSurface(EditorContext& editor, const MapView& view, platform::Canvas& canvas);

// The cell drawn at client pixel (x, y), front-most first; -1, -1 for none.
CellHit surfaceCellAt(EditorContext& editor, const MapView& view, int x, int y);

// The mouse in client pixels. A press and release within kSurfaceClickSlack is a click: it
// selects the cell there, only it unless Ctrl adds it. Farther, the drag rotates: yaw all round,
// pitch 10 to 90 degrees.
void surfaceMouseDown(EditorContext& editor, MapView& view, int x, int y);
void surfaceMouseMove(EditorContext& editor, MapView& view, int x, int y);
void surfaceMouseUp(EditorContext& editor, MapView& view, int x, int y, bool ctrlHeld);
// The wheel turned by `eighths` of a degree (120 a notch; finer wheels add up until a notch is
// whole): each notch forward zooms in, back out.
inline constexpr int kWheelNotch = 120;
void surfaceWheel(EditorContext& editor, MapView& view, int eighths);
// Double-click: the camera as it started.
void surfaceReset(EditorContext& editor, MapView& view);
