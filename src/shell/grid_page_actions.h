// What a grid tab does with the requests that reach it through the page registry: key-downs
// go to its grid, the panel's percentage buttons multiply the current view's selection.
#pragma once

struct App;
struct MapView;

// `ctrlHeld`: the Ctrl key was down when the key-down arrived.
void gridPageKey(App& app, MapView& view, int virtualKey, bool ctrlHeld);
// Request codes 4 to 9: the current view's selection times 1.01, 0.99, 1.05, 0.95, 1.10, 0.90.
void gridPageStep(App& app, int request);
