// The view modes "Grid", "2D", "Lambda Log", "Duty Cycle" and "3D": one mode for all five map
// views, chosen on the table-tools panel's strip through five page-registry entries.
#pragma once

#include <cstdint>

#include "shell/page_registry.h"

struct App;

inline constexpr int kViewModeCount = 5;
// Strip tab texts in strip order; tab m selects view mode m.
inline constexpr const char* kViewModeTabTexts[kViewModeCount] = {"Grid", "2D", "Lambda Log",
                                                                  "Duty Cycle", "3D"};

// The page-registry numbers the view-mode entries received, in registration order.
struct ViewModeRegistry {
  std::int32_t numbers[kPageRegistryCapacity] = {};
  std::int32_t count = 0;
};

// The one handler of the four view-mode entries. Request 10 (first: the entry's number)
// records the entry; request 0 (second: the entry's number) sets the mode that entry stands
// for on all five views and repaints their grids. Answers no window to any request.
platform::Window viewModePageHandler(App& app, platform::Window owner, int request,
                                     std::intptr_t first, std::intptr_t second);

// The strip's selection change: activates entry (strip index + number of main tabs).
// The current map tab stays as it is.
void selectViewModeTab(App& app, int stripIndex);

// Sets `mode` (0 to 4) on all five views and repaints their grids with erasing; false (and
// nothing changed) for any other number. What activation does once the entry is known.
bool setViewMode(App& app, int mode);
// The mode all five views share.
int currentViewMode(const App& app);
