// Axis labels of the map grids: map-sensor pressure columns and the two rpm row axes.
#pragma once

struct EditorContext;
struct MapLabelState;

// Each writes the context's mapLabels.text and returns it; index -1 gives the corner label.
// mapSensorLabel also sets the boost label flag: 1 when its text is boost in psi.
const char* mapSensorLabel(EditorContext& editor, int index);
const char* lowRpmLabel(EditorContext& editor, int index);
const char* highRpmLabel(EditorContext& editor, int index);
// The boost label flag as the last mapSensorLabel left it.
bool boostLabelShown(const MapLabelState& labels);
