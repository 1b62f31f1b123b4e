// The table-tools panel's commands: each tool on the current tab's map, and the readings of
// the panel's fields.
#pragma once

#include "editor/fuel_correction.h"
#include "editor/map_view.h"

struct AfrLog;
struct App;

// The table-tools panel's commands on the current tab's view. Each returns true when it ran
// (false: no map on the current tab, or a field that cancels the command).
bool panelMultiply(App& app, bool fieldValid, int percent);  // field "Multiplication"
bool panelAdd(App& app, float amount);                        // field "Addition"; 0 does nothing
bool panelInterpolate(App& app, bool alongRows);
bool panelStep(App& app, int code);                           // buttons "+1%" .. "-10%": 4 to 9
bool panelTaper(App& app, int xPercent, bool leftToRight, int yPercent, bool topToBottom);
bool panelSmooth(App& app, int amount);
// The panel's "Correct" on the current tab's view.
bool panelCorrect(App& app, const Correction& correction);
// "Clear log": the logged ratio of both fuel maps is forgotten.
void panelClearLog(App& app);
// The ratios `log` holds for the map of `view` (Fuel Hi's for Fuel Hi, Fuel Lo's for the
// others), as "Correct" reads them.
void readLoggedRatios(const AfrLog& log, const MapView& view, LoggedRatios& logged);

// Field readings. Integer fields hold a signed integer, blanks around it allowed; anything
// else is not valid and reads as 0. The Addition field is read as a decimal number, at most
// its first 63 characters.
bool readIntegerField(const char* text, int& value);
int integerFieldOr0(const char* text);
float readAdditionField(const char* text);
// A Correct field: a decimal number with blanks around it allowed, in the C locale's form.
bool readCorrectionField(const char* text, double& value);

// The MapView of the current main tab, or null on a tab without one.
MapView* currentMapView(App& app);
