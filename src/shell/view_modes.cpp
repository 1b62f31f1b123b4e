// View-mode registry and its page handler.
#include "shell/view_modes.h"

#include "shell/app.h"

namespace {

void recordEntry(ViewModeRegistry& registry, std::intptr_t number) {
  if (registry.count >= kPageRegistryCapacity) return;  // the page registry cannot hold more
  registry.numbers[registry.count++] = static_cast<std::int32_t>(number);
}

// The mode an entry stands for: its place in registration order, or -1.
int modeOfEntry(const ViewModeRegistry& registry, std::intptr_t number) {
  for (int m = 0; m < registry.count; ++m)
    if (registry.numbers[m] == number) return m;
  return -1;
}

void repaintAllGrids(App& app) {
  for (MapView& view : app.views) repaintView(app.editor, view, true);
}

}  // namespace

platform::Window viewModePageHandler(App& app, platform::Window owner, int request,
                                     std::intptr_t first, std::intptr_t second) {
  (void)owner;
  switch (request) {
    case kPageCreate:
      recordEntry(app.viewModes, first);
      break;
    case kPageShow: {
      // An entry that is not a view-mode entry changes no mode but still repaints.
      if (!setViewMode(app, modeOfEntry(app.viewModes, second))) repaintAllGrids(app);
      break;
    }
    default:
      break;
  }
  return nullptr;
}

void selectViewModeTab(App& app, int stripIndex) {
  // Only the strip's own tabs: any other index would name a main tab's entry.
  if (stripIndex < 0 || stripIndex >= kViewModeEntryCount) return;
  activatePage(app, nullptr, kMainTabCount + stripIndex);
}

bool setViewMode(App& app, int mode) {
  if (mode < 0 || mode >= kViewModeCount) return false;
  for (MapView& view : app.views) view.viewMode = mode;
  repaintAllGrids(app);
  return true;
}

int currentViewMode(const App& app) { return app.views[0].viewMode; }
