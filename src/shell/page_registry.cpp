// The tab entries and their handlers. Each main tab has its own handler instance (a template
// on the tab number), since request 11 carries no number to tell pages apart.
#include "shell/page_registry.h"

#include <utility>

#include "shell/app.h"
#include "shell/grid_page_actions.h"
#include "shell/view_modes.h"

namespace {

// Keeps the numbered tab entries and passes each request to the handler of the entry it names.
// buildPages registers the main tabs first, because their handlers find their entry by tab number,
// and then the view-mode entries. After that, selectTab, the key routing and the window lookups
// all go through callPage, which checks the number and the handler. `currentTab` is the shared
// state that decides which page gets keys and whose window and user data are returned.
struct MainTabEntry {
  const char* text;
  bool grid;
  int view;  // the MapView of a grid tab
};

// The row index is the tab number, so the order must match MainTab. The -1 of the dialog tabs must
// not be used as an index into app.views.
constexpr MainTabEntry kMainTabs[kMainTabCount] = {
    {"Fuel Lo", true, kFuelLo},  {"Fuel Hi", true, kFuelHi},  {"Ign Lo", true, kIgnLo},
    {"Ign Hi", true, kIgnHi},    {"Boost", false, -1},        {"Rev Limits", false, -1},
    {"Misc", false, -1},         {"EBC Map", true, kEbcMap},  {"Datalogging", false, -1},
};

// The flag is stored even while the entry has no window, so a page created later can be brought to
// the right state.
void showEntry(App& app, PageEntry& entry, bool visible) {
  entry.visible = visible;
  if (entry.window && app.controls) app.controls->showPage(entry.window, visible);
}

// Requests not handled here, such as 11 and 255, simply answer the window. Request 10 creates
// nothing: a grid's window arrives through setPageWindow or createHeadlessGridPages, and until
// then the answer is null.
template <int Tab>
platform::Window gridPage(App& app, platform::Window, int request, std::intptr_t first,
                          std::intptr_t second) {
  PageEntry& entry = app.pages.entries[Tab];
  MapView& view = app.views[kMainTabs[Tab].view];
  switch (request) {
    case kPageShow: showEntry(app, entry, true); break;
    case kPageHide:
      showEntry(app, entry, false);
      gridPageHidden(app, view);
      break;
    case kPageKey:
      gridPageKey(app, view, static_cast<int>(first), second);
      break;
    default:
      if (request >= kPageStepFirst && request <= kPageStepLast) gridPageStep(app, request);
      break;
  }
  return entry.window;
}

template <int Tab>
platform::Window dialogPage(App& app, platform::Window, int request, std::intptr_t,
                            std::intptr_t) {
  PageEntry& entry = app.pages.entries[Tab];
  switch (request) {
    case kPageShow: showEntry(app, entry, true); break;
    case kPageHide: showEntry(app, entry, false); break;
    case kPageCreate:
      // Created once; a repeated request 10 returns the page that is already there.
      if (entry.window == nullptr && app.controls) entry.window = app.controls->createPage(Tab);
      break;
    default: break;
  }
  return entry.window;
}

template <int... Tabs>
constexpr PageHandler handlerOf(int tab, std::integer_sequence<int, Tabs...>) {
  // A template argument must be a constant, so the handlers of all tabs are listed and the running
  // number picks one: tab 7 gives gridPage<7>, tab 4 gives dialogPage<4>.
  PageHandler handlers[] = {(kMainTabs[Tabs].grid ? &gridPage<Tabs> : &dialogPage<Tabs>)...};
  return handlers[tab];
}

bool validEntry(const App& app, int number) {
  // Tested against the entries registered so far, not the capacity.
  return number >= 0 && number < app.pages.count;
}

}  // namespace

int registerPage(App& app, PageHandler handler, void* userData, const char* text) {
  PageRegistry& registry = app.pages;
  if (registry.count >= kPageRegistryCapacity) return -1;
  int number = registry.count;
  PageEntry& entry = registry.entries[number];
  entry.handler = handler;
  entry.userData = userData;
  // Only the pointer is kept, so the text must outlive the registry.
  entry.text = text ? text : "";
  // The entry counts once it is stored, so a handler creating its page can already be asked.
  ++registry.count;
  if (handler) handler(app, nullptr, kPageCreate, number, reinterpret_cast<std::intptr_t>(userData));
  return number;
}

void registerMainTabs(App& app) {
  for (int tab = 0; tab < kMainTabCount; ++tab) {
    const MainTabEntry& entry = kMainTabs[tab];
    void* userData = entry.grid ? &app.views[entry.view] : nullptr;
    // The number registerPage gives must equal `tab`, which holds only while the registry is empty
    // at the start.
    registerPage(app, handlerOf(tab, std::make_integer_sequence<int, kMainTabCount>{}), userData,
                 entry.text);
  }
}

void registerViewModeEntries(App& app) {
  for (int m = 0; m < kViewModeEntryCount; ++m)
    registerPage(app, &viewModePageHandler, nullptr, kViewModeTabTexts[m]);
}

void buildPages(App& app) {
  registerMainTabs(app);
  registerViewModeEntries(app);
  setUpMapViews(app.editor);
  app.pages.currentTab = 0;
  // Called directly because selectTab would see tab 0 as current already and do nothing.
  activatePage(app, nullptr, 0);
}

void setPageWindow(App& app, int number, platform::Window window) {
  if (validEntry(app, number)) app.pages.entries[number].window = window;
}

void createHeadlessGridPages(App& app) {
  if (app.controls == nullptr) return;
  for (int tab = 0; tab < kMainTabCount && tab < app.pages.count; ++tab) {
    PageEntry& entry = app.pages.entries[tab];
    if (kMainTabs[tab].grid && entry.window == nullptr) {
      entry.window = app.controls->createPage(tab);
      // buildPages may have shown this tab before it had a window, so the stored state is applied
      // to the new one.
      if (app.pages.currentTab == tab) showEntry(app, entry, entry.visible);
    }
  }
}

platform::Window callPage(App& app, int number, platform::Window owner, int request,
                          std::intptr_t first, std::intptr_t second) {
  if (!validEntry(app, number)) return nullptr;
  PageHandler handler = app.pages.entries[number].handler;
  return handler ? handler(app, owner, request, first, second) : nullptr;
}

void activatePage(App& app, platform::Window window, int number) {
  callPage(app, number, window, kPageShow, 0, number);
}

void deactivatePage(App& app, int number) { callPage(app, number, nullptr, kPageHide, 0, number); }

void selectTab(App& app, int number) {
  // The view-mode entries, 9 and up, are no tabs and are refused here.
  if (number < 0 || number >= kMainTabCount || number >= app.pages.count) return;
  if (number == app.pages.currentTab) return;
  deactivatePage(app, app.pages.currentTab);
  activatePage(app, nullptr, number);
  // Set after both requests, so the handlers still see the old tab as current, and before
  // gridPageCurrent, which must see the new one.
  app.pages.currentTab = number;
  gridPageCurrent(app);
}

platform::Window pageWindow(App& app, int number) {
  return callPage(app, number, nullptr, kPageWindow, 0, 0);
}

platform::Window currentPageWindow(App& app) {
  return callPage(app, app.pages.currentTab, nullptr, kPageGraphWindow, 0, 0);
}

void* currentUserData(App& app) {
  if (!validEntry(app, app.pages.currentTab)) return nullptr;
  return app.pages.entries[app.pages.currentTab].userData;
}

void sendKeyToCurrentPage(App& app, int virtualKey, std::intptr_t flags) {
  callPage(app, app.pages.currentTab, nullptr, kPageKey, virtualKey, flags);
}

void routeKeyDown(App& app, int virtualKey, bool ctrlHeld) {
  routeKeyDown(app, virtualKey, ctrlHeld, false);
}

void routeKeyDown(App& app, int virtualKey, bool ctrlHeld, bool shiftHeld) {
  // Shift is not looked at, so Ctrl+Shift+Z steps back too. The status bar is refreshed because a
  // step can change the grids under it.
  if (ctrlHeld && virtualKey == 'Z') {
    stepBack(app.editor);
    gridPageCurrent(app);
    return;
  }
  if (ctrlHeld && virtualKey == 'Y') {
    stepForward(app.editor);
    gridPageCurrent(app);
    return;
  }
  sendKeyToCurrentPage(app, virtualKey,
                       (ctrlHeld ? kPageKeyCtrlHeld : 0) | (shiftHeld ? kPageKeyShiftHeld : 0));
}
