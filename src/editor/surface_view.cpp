// The 3D surface: projection, painting back to front, picking and the camera's mouse.
#include "editor/surface_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor/editor_context.h"
#include "editor/map_selection.h"
#include "editor/reference_rom.h"

using platform::Pen;
using platform::Point;
using platform::Rect;
using platform::Rgb;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFit = 0.3;             // of the smaller client side per world unit
constexpr double kLabelSpacing = 40;     // pixels between drawn axis labels at least
constexpr double kLeastHeightSpan = 0.1; // of the view's limits: the height of a nearly flat map
constexpr float kZoomStep = 1.15f;       // per wheel notch
constexpr Pen kSelectionPen{{0, 0, 0}, 2, platform::PenStyle::Solid};
constexpr Pen kReferencePen{{32, 32, 32}, 1, platform::PenStyle::Solid};
constexpr Rgb kMarkerOutline{0, 0, 0};
constexpr Rgb kMarkerFill{255, 255, 255};

// Everything one paint or one pick needs, in fixed storage.
struct SurfaceScene {
  SurfaceProjection projection;
  int columns = 0, rows = 0;
  // Kept raw, so it may hold NaN or infinity; cornerValue is built from finite values only.
  float centreValue[kGridSize][kGridSize];          // [c][r]: the cell's value
  double cornerValue[kGridSize + 1][kGridSize + 1];  // [i][j]: mean of the cells meeting there
  SurfacePoint centres[kGridSize][kGridSize];
  SurfacePoint corners[kGridSize + 1][kGridSize + 1];
  // Only the first columns * rows entries belong to the current scene. The row must stay below
  // kGridSize, or division and remainder would no longer recover c and r.
  std::int16_t order[kGridSize * kGridSize];  // c * 32 + r, far to near
};

// A value as a finite number: what a script stored that is no number sits at the lower limit.
double finite(double v, double lower) { return std::isfinite(v) ? v : lower; }

// The bounds are applied before rounding because lround and the narrowing to int have no
// dependable result for huge values. They also leave room for later offsets such as at.x - 4.
int pixel(double v) {
  if (!(v > -100000)) return -100000;  // NaN too
  if (v > 100000) return 100000;
  return static_cast<int>(std::lround(v));
}

Point toPoint(const SurfacePoint& p) { return Point{pixel(p.x), pixel(p.y)}; }

// Fills the scene in three passes: cell centres, shared corners, then the painting order. When it
// returns false the scene must not be used; the static scenes of the callers would still hold an
// earlier view's data.
bool buildScene(const MapView& view, const SurfaceCamera& camera, SurfaceScene& scene) {
  if (!surfaceProjectionOf(view, camera, scene.projection)) return false;
  const SurfaceProjection& pr = scene.projection;
  const int C = pr.columns, R = pr.rows;
  scene.columns = C;
  scene.rows = R;
  for (int c = 0; c < C; ++c)
    for (int r = 0; r < R; ++r) {
      scene.centreValue[c][r] = view.grid[c][r];
      scene.centres[c][r] = pr.project(c, r, finite(view.grid[c][r], pr.lower));
    }
  // There is one more corner than cells in each direction. Corner (i, j) lies between cells i - 1
  // and i, hence the position i - 0.5, and neighbouring cells share it, so the surface has no
  // cracks.
  for (int i = 0; i <= C; ++i)
    for (int j = 0; j <= R; ++j) {
      double sum = 0;
      int n = 0;
      for (int c = i - 1; c <= i; ++c)
        for (int r = j - 1; r <= j; ++r)
          if (c >= 0 && c < C && r >= 0 && r < R) {
            sum += finite(view.grid[c][r], pr.lower);
            ++n;
          }
      // n cannot be 0, because a scene has at least one cell: an outermost corner of a larger map
      // touches 1 cell, a corner along an edge 2, an inner one 4. Four cells of 10, 10, 20 and 40
      // meet at 20.
      scene.cornerValue[i][j] = sum / n;
      scene.corners[i][j] = pr.project(i - 0.5, j - 0.5, scene.cornerValue[i][j]);
    }
  int count = 0;
  for (int c = 0; c < C; ++c)
    for (int r = 0; r < R; ++r) scene.order[count++] = static_cast<std::int16_t>(c * kGridSize + r);
  // Greater depth is farther from the viewer. Equal depths fall back to the index, which keeps the
  // comparison a strict order and the picture the same from one paint to the next.
  std::sort(scene.order, scene.order + count, [&](std::int16_t a, std::int16_t b) {
    const double da = scene.centres[a / kGridSize][a % kGridSize].depth;
    const double db = scene.centres[b / kGridSize][b % kGridSize].depth;
    return da != db ? da > db : a < b;
  });
  return true;
}

// The four triangles of cell [c][r]: its centre, then two neighbouring corners.
struct CellTriangles {
  SurfacePoint points[4][3];
  double height[4][3];  // world height of each point
};

CellTriangles trianglesOf(const SurfaceScene& s, int c, int r) {
  // The ring runs once round the cell. ringValue here and the offset tables in worldOf follow the
  // same order; changing one alone would pair corners with the wrong heights.
  const SurfacePoint* ring[4] = {&s.corners[c][r], &s.corners[c + 1][r], &s.corners[c + 1][r + 1],
                                 &s.corners[c][r + 1]};
  const double ringValue[4] = {s.cornerValue[c][r], s.cornerValue[c + 1][r],
                               s.cornerValue[c + 1][r + 1], s.cornerValue[c][r + 1]};
  CellTriangles t;
  for (int k = 0; k < 4; ++k) {
    t.points[k][0] = s.centres[c][r];
    t.points[k][1] = *ring[k];
    t.points[k][2] = *ring[(k + 1) % 4];
    // Heights are carried in the map's own value units; worldOf scales them. The centre needs
    // finite() here because centreValue is raw.
    t.height[k][0] = finite(s.centreValue[c][r], s.projection.lower);
    t.height[k][1] = ringValue[k];
    t.height[k][2] = ringValue[(k + 1) % 4];
  }
  return t;
}

// World position of a point of cell [c][r]'s triangle k, index i (0 the centre).
void worldOf(const SurfaceProjection& pr, int c, int r, int k, int i, double value, double out[3]) {
  static const double ringColumn[4] = {-0.5, 0.5, 0.5, -0.5}, ringRow[4] = {-0.5, -0.5, 0.5, 0.5};
  double column = c, row = r;
  if (i > 0) {
    // Index 1 is ring corner k and index 2 the one after it, as in trianglesOf. For k = 3 and i =
    // 2 this gives 4 % 4 = 0, closing the ring.
    const int corner = (k + i - 1) % 4;
    column += ringColumn[corner];
    row += ringRow[corner];
  }
  // The same placement as SurfaceProjection::project before it turns the map. The two must agree,
  // or the shading would belong to another shape than the one drawn.
  out[0] = (column - (pr.columns - 1) / 2.0) * pr.cell;
  out[1] = ((pr.rows - 1) / 2.0 - row) * pr.cell;
  double h = (value - pr.lower) / pr.range;
  out[2] = std::clamp(std::isfinite(h) ? h : 0.0, -0.5, 1.5) - 0.5;
}

// The light in view terms (from above the viewer's left shoulder, so slopes show), turned back
// into the map's own axes; the same for every facet of a paint.
struct Light {
  double x, y, z;
};
Light lightOf(const SurfaceProjection& pr) {
  // In the axes project uses after the yaw: negative x is left, negative y toward the viewer,
  // positive z up. The fixed x part also keeps the length below from being 0.
  const double lx = -0.8, ly = -pr.cosPitch * 0.6, lz = pr.sinPitch + 0.3;
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  // This is the inverse of project's yaw rotation. Dividing by ll gives a unit vector, so shadeOf
  // only has to divide by the length of the facet's normal.
  return Light{(lx * pr.cosYaw + ly * pr.sinYaw) / ll, (-lx * pr.sinYaw + ly * pr.cosYaw) / ll, lz / ll};
}

// Brightness of a facet by how it faces the light.
double shadeOf(const Light& light, const double a[3], const double b[3], const double c[3]) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  // The sign of the cross product depends on the order of the points, so a normal pointing down is
  // flipped; the surface is lit as seen from above whichever way a triangle winds.
  if (n[2] < 0) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A facet without area has no direction and takes the full colour instead of a division by 0.
  if (!(length > 0)) return 1;
  const double facing = (n[0] * light.x + n[1] * light.y + n[2] * light.z) / length;
  // Facets turned away from the light keep 0.3 of their colour, and one facing it squarely gets
  // all of it. A facing of 0.5 gives 0.3 + 0.35 = 0.65.
  return 0.3 + 0.7 * (facing > 0 ? facing : 0);
}

Rgb shaded(Rgb c, double shade) {
  auto channel = [shade](std::uint8_t v) { return static_cast<std::uint8_t>(v * shade); };
  return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

void paintCell(const MapView& view, const SurfaceScene& s, const Light& light, int c, int r,
               platform::Canvas& canvas) {
  const CellTriangles t = trianglesOf(s, c, r);
  // The cell's facets far to near, by the middle of their outer edge.
  int facets[4] = {0, 1, 2, 3};
  double depth[4];
  // The sum is twice the depth of the edge's middle, which orders the facets just as well; the
  // centre is common to all four and can be left out.
  for (int k = 0; k < 4; ++k) depth[k] = t.points[k][1].depth + t.points[k][2].depth;
  std::sort(facets, facets + 4, [&](int a, int b) { return depth[a] != depth[b] ? depth[a] > depth[b] : a < b; });
  // One colour for the whole cell, taken from its own value and not from the corner means; the
  // four facets differ in shade only.
  const Rgb colour = colourOf(view, view.grid[c][r], kModeGrid);
  for (int k : facets) {
    double w[3][3];
    for (int i = 0; i < 3; ++i) worldOf(s.projection, c, r, k, i, t.height[k][i], w[i]);
    const Point points[3] = {toPoint(t.points[k][0]), toPoint(t.points[k][1]), toPoint(t.points[k][2])};
    canvas.fillPolygon(points, 3, shaded(colour, shadeOf(light, w[0], w[1], w[2])));
  }
  // The outline is painted in the cell's own turn, so nearer cells painted later can cover parts
  // of it.
  if (view.selection[c][r]) {
    const Point ring[5] = {toPoint(s.corners[c][r]), toPoint(s.corners[c + 1][r]),
                           toPoint(s.corners[c + 1][r + 1]), toPoint(s.corners[c][r + 1]),
                           toPoint(s.corners[c][r])};
    canvas.polyline(ring, 5, kSelectionPen);
  }
}

// Draws the reference as a wire net through its cell centres, one line per row and one per column.
// It uses the document's projection, so both share one height scale, and project flattens
// reference values more than half a span outside it.
void paintReference(const ReferenceRom& reference, const MapView& view, const SurfaceScene& s,
                    platform::Canvas& canvas) {
  if (!comparing(reference)) return;
  const SurfaceProjection& pr = s.projection;
  Point line[kGridSize];
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.columns; ++c)
      line[c] = toPoint(pr.project(c, r, finite(referenceValue(reference, view, c, r), pr.lower)));
    canvas.polyline(line, s.columns, kReferencePen);
  }
  for (int c = 0; c < s.columns; ++c) {
    for (int r = 0; r < s.rows; ++r)
      line[r] = toPoint(pr.project(c, r, finite(referenceValue(reference, view, c, r), pr.lower)));
    canvas.polyline(line, s.rows, kReferencePen);
  }
}

void centredText(platform::Canvas& canvas, const SurfacePoint& at, const char* text) {
  if (!text) return;
  const int n = static_cast<int>(std::strlen(text));
  // The text starts 3 pixels to the left per character and 7 above the point: a label of 5
  // characters begins 15 pixels left of it.
  canvas.text(pixel(at.x) - 3 * n, pixel(at.y) - 7, std::string_view(text, n));
}

// Every n-th label so that drawn labels stand kLabelSpacing apart along their edge.
int labelStep(const SurfacePoint& first, const SurfacePoint& last, int count) {
  if (count <= 1) return 1;
  const double distance = std::hypot(last.x - first.x, last.y - first.y);
  // An edge seen end on has its labels on top of each other; a step of count leaves only the first
  // one.
  if (!(distance >= 1)) return count;
  // 16 labels along 300 pixels stand 20 apart: 40 * 15 / 300 = 2, so every second one is drawn.
  // The step must not be 0, or the loops in paintLabels would not advance.
  return std::max(1, static_cast<int>(std::ceil(kLabelSpacing * (count - 1) / distance)));
}

void paintLabels(EditorContext& editor, const MapView& view, const SurfaceScene& s,
                 platform::Canvas& canvas) {
  const SurfaceProjection& pr = s.projection;
  const int C = s.columns, R = s.rows;
  const double low = pr.lower;
  // Column labels beyond the nearer of the first and last row, row labels beyond the nearer of
  // the first and last column (ties: the last row, the first column).
  const double mid = (C - 1) / 2.0, middle = (R - 1) / 2.0;
  // Row R and row -1 lie one cell outside the map on either side; the one with the smaller depth
  // is nearer the viewer. Turning the camera therefore moves the labels to the other edge.
  const bool front = pr.project(mid, R, low).depth <= pr.project(mid, -1, low).depth;
  const double rowEdge = front ? R : -1;
  const bool left = pr.project(-1, middle, low).depth <= pr.project(C, middle, low).depth;
  const double columnEdge = left ? -1 : C;
  if (auto label = view.functions.columnLabel) {
    const int step = labelStep(pr.project(0, rowEdge, low), pr.project(C - 1, rowEdge, low), C);
    for (int c = 0; c < C; c += step) centredText(canvas, pr.project(c, rowEdge, low), label(editor, c));
    // The text for index -1 stands at the middle of the edge, 1.2 cells farther out than the
    // column labels, so that they do not share a line.
    centredText(canvas, pr.project(mid, front ? R + 1.2 : -2.2, low), label(editor, -1));
  }
  if (auto label = view.functions.rowLabel) {
    const int step = labelStep(pr.project(columnEdge, 0, low), pr.project(columnEdge, R - 1, low), R);
    for (int r = 0; r < R; r += step) centredText(canvas, pr.project(columnEdge, r, low), label(editor, r));
    centredText(canvas, pr.project(left ? -2.4 : C + 1.4, middle, low), label(editor, -1));
  }
}

void paintLivePoint(const MapView& view, const SurfaceScene& s, platform::Canvas& canvas) {
  const int lx = view.liveX, ly = view.liveY;
  if (!view.liveShown || lx < 0 || ly < 0 || lx >= s.columns || ly >= s.rows) return;
  // The last column and row have no neighbour to blend with: the fraction becomes 0 and the
  // neighbour index stays put, so nothing outside the bound cells is read.
  const double fx = lx + 1 < s.columns ? view.liveXFraction / 255.0 : 0;
  const double fy = ly + 1 < s.rows ? view.liveYFraction / 255.0 : 0;
  const int nx = lx + 1 < s.columns ? lx + 1 : lx, ny = ly + 1 < s.rows ? ly + 1 : ly;
  const double low = s.projection.lower;
  // Blends the four surrounding cells, first along the columns, then along the rows. With
  // liveXFraction 51 and liveYFraction 0, cells of 10 and 20 give 0.8 * 10 + 0.2 * 20 = 12.
  const double value = (1 - fy) * ((1 - fx) * finite(view.grid[lx][ly], low) + fx * finite(view.grid[nx][ly], low)) +
                       fy * ((1 - fx) * finite(view.grid[lx][ny], low) + fx * finite(view.grid[nx][ny], low));
  const Point at = toPoint(s.projection.project(lx + fx, ly + fy, value));
  canvas.fillRect(Rect{at.x - 4, at.y - 4, at.x + 4, at.y + 4}, kMarkerOutline);
  canvas.fillRect(Rect{at.x - 2, at.y - 2, at.x + 2, at.y + 2}, kMarkerFill);
}

// The point is inside when it does not lie on different sides of the three edges. This holds for
// either winding, and a point on an edge counts, so no gap opens between neighbouring triangles.
bool inside(const SurfacePoint (&t)[3], double x, double y) {
  auto side = [x, y](const SurfacePoint& a, const SurfacePoint& b) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  };
  const double d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
  const bool negative = d0 < 0 || d1 < 0 || d2 < 0, positive = d0 > 0 || d1 > 0 || d2 > 0;
  return !(negative && positive);
}

void repaint(EditorContext& editor, const MapView& view) { repaintView(editor, view, false); }

}  // namespace

// The span follows the values in the grid, not the view's limits, so an edit to the highest or
// lowest cell rescales the whole surface. With finite limits the range comes out above 0, which
// project and worldOf rely on when they divide by it.
void heightSpanOf(const MapView& view, double& lower, double& range) {
  const double limits = static_cast<double>(view.upperLimit) - view.lowerLimit;
  // Limits 0 to 200 give a least span of 20, so values from 50 to 54 are shown on a scale from 42
  // to 62. Equal or reversed limits count as a span of 1.
  const double least = (limits > 0 ? limits : 1) * kLeastHeightSpan;
  const int C = std::clamp(view.columns, 0, kGridSize), R = std::clamp(view.rows, 0, kGridSize);
  double low = INFINITY, high = -INFINITY;
  for (int c = 0; c < C; ++c)
    for (int r = 0; r < R; ++r) {
      const double v = view.grid[c][r];
      // Skipped, since a single infinite cell would otherwise flatten all the others.
      if (!std::isfinite(v)) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
  if (!(low <= high)) low = high = view.lowerLimit;  // nothing finite: the limits' foot
  // A nearly flat map keeps a span of its own, centred on its values, so noise stays flat.
  if (high - low < least) {
    const double middle = (low + high) / 2;
    low = middle - least / 2;
    high = middle + least / 2;
  }
  lower = low;
  range = high - low;
}

// Places the point in a world centred on the map, turns it by the yaw about the vertical axis,
// then tilts it by the pitch. The projection is parallel: depth serves for ordering and does not
// shrink anything. Fractional and outside positions are valid; corners and labels use them.
SurfacePoint SurfaceProjection::project(double column, double row, double value) const {
  const double wx = (column - (columns - 1) / 2.0) * cell;
  const double wy = ((rows - 1) / 2.0 - row) * cell;
  double h = (value - lower) / range;
  // The map's finite values fall within 0 to 1 and end up between -0.5 and 0.5. The wider clamp
  // lets reference values stand out by half a span before they are cut off.
  const double wz = std::clamp(std::isfinite(h) ? h : 0.0, -0.5, 1.5) - 0.5;
  const double x = wx * cosYaw - wy * sinYaw;
  const double y = wx * sinYaw + wy * cosYaw;
  // Screen y grows downward, hence the minus.
  return SurfacePoint{centreX + scale * x, centreY - scale * (y * sinPitch + wz * cosPitch),
                      y * cosPitch - wz * sinPitch};
}

bool surfaceProjectionOf(const MapView& view, const SurfaceCamera& camera, SurfaceProjection& out) {
  const int C = std::clamp(view.columns, 0, kGridSize), R = std::clamp(view.rows, 0, kGridSize);
  // An empty map or a window without size is refused before anything is written to out.
  if (view.clientWidth <= 0 || view.clientHeight <= 0 || C == 0 || R == 0) return false;
  out.columns = C;
  out.rows = R;
  const double yaw = camera.yaw * kPi / 180, pitch = camera.pitch * kPi / 180;
  out.cosYaw = std::cos(yaw);
  out.sinYaw = std::sin(yaw);
  out.cosPitch = std::cos(pitch);
  out.sinPitch = std::sin(pitch);
  // The longer side of the map spans 2 world units and cells stay square: with 16 columns and 8
  // rows a cell is 0.125 wide.
  out.cell = 2.0 / std::max(C, R);
  // At zoom 1 an 800 x 600 window gives 180 pixels per unit, so the longer side measures 360
  // pixels when seen square on.
  out.scale = camera.zoom * kFit * std::min(view.clientWidth, view.clientHeight);
  out.centreX = view.clientWidth / 2.0;
  out.centreY = view.clientHeight / 2.0;
  heightSpanOf(view, out.lower, out.range);
  return true;
}

// The camera belongs to the table, so it outlasts a single paint or drag. A table number out of
// range gets the first or last camera instead of reading outside the array.
SurfaceCamera& surfaceCameraOf(EditorContext& editor, const MapView& view) {
  return editor.surfaceCameras[std::clamp(view.table, 0, kMapViewCount - 1)];
}

void paintSurface(EditorContext& editor, const MapView& view, platform::Canvas& canvas) {
  static SurfaceScene scene;  // one paint at a time, on the one thread
  if (!buildScene(view, surfaceCameraOf(editor, view), scene)) return;
  const int count = scene.columns * scene.rows;
  const Light light = lightOf(scene.projection);
  for (int i = 0; i < count; ++i)
    paintCell(view, scene, light, scene.order[i] / kGridSize, scene.order[i] % kGridSize, canvas);
  // These three come after all cells and are not sorted by depth, so the surface never hides them;
  // the live point ends on top.
  paintReference(editor.reference, view, scene, canvas);
  paintLabels(editor, view, scene, canvas);
  paintLivePoint(view, scene, canvas);
}

CellHit surfaceCellAt(EditorContext& editor, const MapView& view, int x, int y) {
  static SurfaceScene scene;
  if (!buildScene(view, surfaceCameraOf(editor, view), scene)) return {};
  const double px = x + 0.5, py = y + 0.5;  // the pixel's centre
  // Runs the painting order backwards, so where cells overlap on the screen the nearest one,
  // painted last, is found first.
  for (int i = scene.columns * scene.rows - 1; i >= 0; --i) {
    const int c = scene.order[i] / kGridSize, r = scene.order[i] % kGridSize;
    const CellTriangles t = trianglesOf(scene, c, r);
    for (const auto& triangle : t.points)
      if (inside(triangle, px, py)) return CellHit{c, r};
  }
  return {};
}

// Only records where the press began and the angles at that moment. Whether it is a click or a
// rotation is decided by the moves that follow.
void surfaceMouseDown(EditorContext& editor, MapView& view, int x, int y) {
  SurfaceCamera& camera = surfaceCameraOf(editor, view);
  camera.pressed = true;
  camera.rotating = false;
  camera.pressX = x;
  camera.pressY = y;
  camera.pressYaw = camera.yaw;
  camera.pressPitch = camera.pitch;
}

void surfaceMouseMove(EditorContext& editor, MapView& view, int x, int y) {
  SurfaceCamera& camera = surfaceCameraOf(editor, view);
  if (!camera.pressed) return;
  const int dx = x - camera.pressX, dy = y - camera.pressY;
  // Leaving the slack once turns the press into a rotation for good: coming back to the starting
  // point does not make it a click again.
  if (!camera.rotating && std::abs(dx) <= kSurfaceClickSlack && std::abs(dy) <= kSurfaceClickSlack) return;
  camera.rotating = true;
  // Angles are computed from the press, not from the previous move, so rounding does not add up.
  // fmod keeps the sign: a press at 10 degrees dragged by -30 gives -20, which becomes 340.
  float yaw = std::fmod(camera.pressYaw + dx * kSurfaceDegreesPerPixel, 360.0f);
  if (yaw < 0) yaw += 360;
  camera.yaw = yaw;
  camera.pitch = std::clamp(camera.pressPitch + dy * kSurfaceDegreesPerPixel, kSurfaceMinPitch, kSurfaceMaxPitch);
  repaint(editor, view);
}

void surfaceMouseUp(EditorContext& editor, MapView& view, int x, int y, bool ctrlHeld) {
  SurfaceCamera& camera = surfaceCameraOf(editor, view);
  if (!camera.pressed) return;
  // Must be read before the flags are reset below.
  const bool click = !camera.rotating;
  camera.pressed = false;
  camera.rotating = false;
  if (!click) return;
  const CellHit hit = surfaceCellAt(editor, view, x, y);
  // A click beside the surface leaves the selection as it was, even without Ctrl.
  if (hit.x < 0) return;
  if (!ctrlHeld) clearSelection(view);
  // Sets the cell and does not toggle it: a Ctrl click on a selected cell leaves it selected.
  view.selection[hit.x][hit.y] = 1;
  repaint(editor, view);
}

void surfaceWheel(EditorContext& editor, MapView& view, int eighths) {
  SurfaceCamera& camera = surfaceCameraOf(editor, view);
  // Fine wheels send parts of a notch, which add up here: a first half notch changes nothing, a
  // second one completes a zoom step.
  camera.wheelRest = std::clamp(camera.wheelRest + eighths, -50 * kWheelNotch, 50 * kWheelNotch);
  const int notches = camera.wheelRest / kWheelNotch;
  // The division truncates toward 0, so the remainder keeps its sign and both directions behave
  // alike.
  camera.wheelRest -= notches * kWheelNotch;
  if (notches == 0) return;
  // Each notch multiplies the zoom, so two notches in give 1.3225 times the size, and two out undo
  // them unless a limit was reached.
  const float zoom = camera.zoom * std::pow(kZoomStep, static_cast<float>(std::clamp(notches, -50, 50)));
  camera.zoom = std::clamp(zoom, kSurfaceMinZoom, kSurfaceMaxZoom);
  repaint(editor, view);
}

void surfaceReset(EditorContext& editor, MapView& view) {
  SurfaceCamera& camera = surfaceCameraOf(editor, view);
  // Replaces the whole camera, including the press state and the wheel remainder, not just the
  // angles and the zoom.
  camera = SurfaceCamera{};
  repaint(editor, view);
}
