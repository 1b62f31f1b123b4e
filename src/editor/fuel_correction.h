// The table tool "Correct": the selected cells of Fuel Lo or Fuel Hi scaled by the logged
// air-fuel ratio over the target, as one edit.
#pragma once

struct App;
struct AfrLog;
struct MapView;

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
// On the selected cells of `view` (Fuel Lo or Fuel Hi; any other view is left alone), one
// snapshot; true when it ran.
bool correctSelection(App& app, MapView& view, const AfrLog& log, const Correction& correction);
