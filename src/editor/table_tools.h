// The table tools: add, multiply, percentage steps, interpolate, taper, smooth, and the two
// generators scripts call. Each edit of the selection records a snapshot first.
#pragma once

#include "editor/map_view.h"

// The factors of the six percentage steps, page request codes 4 to 9: +1%, -1%, +5%, -5%,
// +10%, -10%.
inline constexpr int kFirstPercentStepCode = 4;
inline constexpr int kPercentStepCount = 6;
inline constexpr float kPercentStepFactors[kPercentStepCount] = {1.01f, 0.99f, 1.05f,
                                                                 0.95f, 1.10f, 0.90f};

// On the selected cells of `view`; each ends with a repaint of its grid with erasing.
// A view without the functions a tool needs is left alone (no snapshot either).
void addToSelection(EditorContext& editor, MapView& view, float amount);
void multiplySelection(EditorContext& editor, MapView& view, float factor);
// Request code 4 to 9 of a grid page; other codes do nothing. True when it multiplied.
bool percentStep(EditorContext& editor, MapView& view, int code);
// alongRows: between the selection's first and last row ("Interpolate Y"); otherwise between
// its first and last column ("Interpolate X"), spaced by the axis values.
void interpolate(EditorContext& editor, MapView& view, bool alongRows);
void taper(EditorContext& editor, MapView& view, int xPercent, bool leftToRight, int yPercent,
           bool topToBottom);
void smooth(EditorContext& editor, MapView& view, int amount);

// Script generators: no snapshot, no encoding, no repaint.
void setBoostFuelMaps(EditorContext& editor, int percent);
void setIgnitionRetard(EditorContext& editor, float amount);
