// The table tool "Correct": the selected cells of Fuel Lo or Fuel Hi scaled by the logged
// air-fuel ratio over the target, as one edit.
#pragma once

#include "editor/map_view.h"

struct EditorContext;

// The panel fields' defaults.
inline constexpr double kCorrectTargetDefault = 14.7;
inline constexpr double kCorrectMaxPercentDefault = 10;
inline constexpr double kCorrectMinWeightDefault = 2;

struct Correction {
  double target = kCorrectTargetDefault;          // AFR the map should give
  double maxPercent = kCorrectMaxPercentDefault;  // the factor stays within 1 +- this / 100
  double minWeight = kCorrectMinWeightDefault;    // cells logged less are left alone
};

// The factor for a cell with this mean: mean / target, clamped. False where the cell is left
// alone (weight below the minimum, nothing logged, a target that is not a positive number).
bool correctionFactor(const Correction& correction, double mean, double weight, double& factor);
// The air-fuel ratio logged in each cell of the view's map, as the live-data log gives it.
struct LoggedRatios {
  double mean[kGridSize][kGridSize];    // [x][y]
  double weight[kGridSize][kGridSize];  // 0: nothing logged there
};

// On the selected cells of `view` (Fuel Lo or Fuel Hi; any other view is left alone), with the
// ratios logged in its map, one snapshot; true when it ran.
bool correctSelection(EditorContext& editor, MapView& view, const LoggedRatios& logged,
                      const Correction& correction);
