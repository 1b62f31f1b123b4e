// Fuel correction from the logged air-fuel ratio.
#include "editor/fuel_correction.h"

#include <cmath>

#include "editor/edit_history.h"
#include "editor/map_view.h"

bool correctionFactor(const Correction& correction, double mean, double weight, double& factor) {
  factor = 1;
  // Each test is written as !(a > b) so that a NaN target, weight or minimum also ends here, with
  // factor left at 1.
  if (!(correction.target > 0) || !std::isfinite(correction.target)) return false;
  if (!(weight > 0) || !(weight >= correction.minWeight) || !std::isfinite(mean)) return false;
  const double limit = std::isfinite(correction.maxPercent) ? std::fabs(correction.maxPercent) / 100 : 0;
  // With target 14.7, maxPercent 10 and mean 17.64, the ratio 1.2 is cut to 1.1. A non-finite
  // maxPercent gives limit 0, so the factor is 1.
  factor = std::fmin(std::fmax(mean / correction.target, 1 - limit), 1 + limit);
  return true;
}

bool correctSelection(EditorContext& editor, MapView& view, const LoggedRatios& logged,
                      const Correction& correction) {
  if (view.table != kFuelLo && view.table != kFuelHi) return false;
  if (!view.functions.multiplyCell) return false;
  {
    // The step has its own block so that it ends, and the state after it is compared and recorded,
    // before the repaint.
    EditStep step(editor);
    for (int x = 0; x < view.columns; ++x)
      for (int y = 0; y < view.rows; ++y) {
        if (!view.selection[x][y]) continue;
        double factor = 1;
        if (!correctionFactor(correction, logged.mean[x][y], logged.weight[x][y], factor)) continue;
        view.functions.multiplyCell(view.grid[x][y], view.columns, view.rows, x, y,
                                    static_cast<float>(factor));
      }
  }
  repaintView(editor, view, true);
  return true;
}
