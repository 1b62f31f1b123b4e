// Fuel correction from the logged air-fuel ratio.
#include "editor/fuel_correction.h"

#include <cmath>

#include "editor/edit_history.h"
#include "editor/map_view.h"
#include "editor/table_tools.h"
#include "livedata/afr_log.h"
#include "platform/main_window.h"
#include "shell/app.h"

bool correctionFactor(const Correction& correction, double mean, double weight, double& factor) {
  factor = 1;
  if (!(correction.target > 0) || !std::isfinite(correction.target)) return false;
  if (!(weight > 0) || !(weight >= correction.minWeight) || !std::isfinite(mean)) return false;
  const double limit = std::isfinite(correction.maxPercent) ? std::fabs(correction.maxPercent) / 100 : 0;
  factor = std::fmin(std::fmax(mean / correction.target, 1 - limit), 1 + limit);
  return true;
}

bool correctSelection(App& app, MapView& view, const AfrLog& log, const Correction& correction) {
  if (view.table != kFuelLo && view.table != kFuelHi) return false;
  if (!view.functions.multiplyCell) return false;
  const int map = view.table == kFuelLo ? 0 : 1;
  {
    EditStep step(app);
    for (int x = 0; x < view.columns; ++x)
      for (int y = 0; y < view.rows; ++y) {
        if (!view.selection[x][y]) continue;
        double mean = 0, weight = 0, factor = 1;
        afrCell(log, map, x, y, mean, weight);
        if (!correctionFactor(correction, mean, weight, factor)) continue;
        view.functions.multiplyCell(view.grid[x][y], view.columns, view.rows, x, y,
                                    static_cast<float>(factor));
      }
  }
  repaintView(app, view, true);
  return true;
}
