// karvelo-batch's view-mode action: "--view-mode M" sets mode M (0 "Grid", 1 "2D",
// 2 "Lambda Log", 3 "Duty Cycle", 4 "3D") on all five views, as the strip's tab M does.
#pragma once

#include "shell/batch/batch_context.h"

int viewModeAction(BatchContext& context, const char* const* args);
// Accepts exactly one of the digits 0 to 4.
bool acceptsViewMode(const char* const* args);

inline constexpr const char* kViewModeUsage =
    "--view-mode M     set view mode M on all five maps (0 Grid, 1 2D, 2 Lambda Log, 3 Duty Cycle, 4 3D)";
