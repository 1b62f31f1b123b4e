// The numbered tab entries: 0 to 8 the main tabs, 9 to 13 the view-mode strip. Each entry has a
// handler answering numbered requests with its page window, and one user-data pointer.
#pragma once

#include <cstdint>

#include "platform/controls.h"

struct App;

inline constexpr int kPageRegistryCapacity = 32;
inline constexpr int kMainTabCount = 9;
inline constexpr int kFirstViewModeEntry = 9;
inline constexpr int kViewModeEntryCount = 5;  // entries 9 to 13

// Main tab numbers.
enum MainTab : int {
  kTabFuelLo = 0, kTabFuelHi = 1, kTabIgnLo = 2, kTabIgnHi = 3, kTabBoost = 4,
  kTabRevLimits = 5, kTabMisc = 6, kTabEbcMap = 7, kTabDatalogging = 8,
};

// Request codes.
enum PageRequest : int {
  kPageShow = 0,       // second: the entry's number
  kPageHide = 1,       // second: the entry's number
  kPageKey = 2,        // first: virtual-key code, second: key flags
  kPageStepFirst = 4,  // 4 to 9: multiply the selection by 1.01, 0.99, 1.05, 0.95, 1.10, 0.90
  kPageStepLast = 9,
  kPageCreate = 10,    // first: the entry's number, second: user data
  kPageWindow = 11,
  kPageGraphWindow = 255,
};

// Key flags of request 2: the Ctrl key was down when the key-down arrived.
inline constexpr std::intptr_t kPageKeyCtrlHeld = std::intptr_t{1} << 24;
// The Shift key was down.
inline constexpr std::intptr_t kPageKeyShiftHeld = std::intptr_t{1} << 25;

using PageHandler = platform::Window (*)(App& app, platform::Window owner, int request,
                                         std::intptr_t first, std::intptr_t second);

struct PageEntry {
  PageHandler handler = nullptr;
  void* userData = nullptr;           // the MapView of a grid tab, none for the others
  platform::Window window = nullptr;  // the page; set when created (dialog pages) or by the shell (grids)
  const char* text = "";
  bool visible = false;
};

struct PageRegistry {
  std::int32_t count = 0;
  PageEntry entries[kPageRegistryCapacity];
  std::int32_t currentTab = 0;
};

// Appends an entry and sends it request 10; its number, or -1 when the registry is full.
int registerPage(App& app, PageHandler handler, void* userData, const char* text);
// The nine main tabs, then the four view-mode entries ("Grid", "2D", "Lambda Log", "Duty Cycle").
void registerMainTabs(App& app);
void registerViewModeEntries(App& app);
// The model part of building the main window: both registrations, the five views given their
// functions, then tab 0 shown.
void buildPages(App& app);

// The grid tabs' pages are their grid windows, which the desktop shell creates and sets here.
void setPageWindow(App& app, int number, platform::Window window);
// Without a desktop: gives each grid tab that has no window a plain page from app.controls.
void createHeadlessGridPages(App& app);

// Sends a request to entry `number`; null for entries without a handler or out of range.
platform::Window callPage(App& app, int number, platform::Window owner, int request,
                          std::intptr_t first, std::intptr_t second);
void activatePage(App& app, platform::Window window, int number);
void deactivatePage(App& app, int number);
// Tab change from the strip: hides the old page, shows the new one; the same tab does nothing.
void selectTab(App& app, int number);

// The window of entry `number` as its handler answers request 11, or null.
platform::Window pageWindow(App& app, int number);
platform::Window currentPageWindow(App& app);
// The user data of the current tab (its MapView for a grid tab), or null.
void* currentUserData(App& app);

// A key-down for the current page (request 2), as the message loop sends it.
void sendKeyToCurrentPage(App& app, int virtualKey, std::intptr_t flags);
// The message loop's key-down: Ctrl+Z steps the edit history back, Ctrl+Y forward (both
// consumed); every other key goes to the current page.
void routeKeyDown(App& app, int virtualKey, bool ctrlHeld);
// The same with the Shift state.
void routeKeyDown(App& app, int virtualKey, bool ctrlHeld, bool shiftHeld);
