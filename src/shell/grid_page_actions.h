// What a grid tab does with the requests that reach it through the page registry: key-downs
// go to its grid, the panel's percentage buttons multiply the current view's selection.
#pragma once

#include <cstdint>

struct App;
struct MapView;

// `flags`: the key flags of request 2 (Ctrl, Shift). The status bar follows what the key did.
void gridPageKey(App& app, MapView& view, int virtualKey, std::intptr_t flags);
// The tab of `view` was hidden: an open cell entry is cancelled, the pointer is off its cells.
void gridPageHidden(App& app, MapView& view);
// Another tab became current, or the grids changed under it: the status bar follows.
void gridPageCurrent(App& app);
// Request codes 4 to 9: the current view's selection times 1.01, 0.99, 1.05, 0.95, 1.10, 0.90.
void gridPageStep(App& app, int request);
