// The status bar's Cell part for the current tab: the editor's cell text, with the reference
// value and difference while a reference ROM is compared.
#pragma once

struct App;
struct MapView;

// Puts the current tab's Cell text into the status bar (empty on a tab without a map).
void refreshCellStatus(App& app);
// The pointer is over grid pixel (gx, gy) of `view` (-1, -1: it left the grid); the status bar
// follows when the cell under it changes.
void gridPointerAt(App& app, MapView& view, int gx, int gy);
// The same for the "3D" view: the cell drawn under client pixel (x, y), front-most first.
void surfacePointerAt(App& app, MapView& view, int x, int y);
