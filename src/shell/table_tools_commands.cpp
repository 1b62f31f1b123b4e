// The table-tools panel's commands on the current tab's map, and its field readings.
#include "shell/table_tools_commands.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editor/map_encoding.h"
#include "editor/table_tools.h"
#include "livedata/afr_log.h"
#include "platform/main_window.h"
#include "platform/number_text.h"
#include "shell/app.h"
#include "shell/page_registry.h"

namespace {

// The panel commands look up the current tab's map view, refuse when there is none, and otherwise
// pass the work to the editor's tools. Multiplying, adding and a correction that ran also ask the
// main window to repaint from here, while clearing the log repaints the two fuel views. The field
// readers are independent of the tab and turn text into numbers for the caller to pass on.
void repaintMainWindow(App& app) {
  if (app.window) app.window->repaintMain(false);
}

}  // namespace

// The cast is unchecked: a tab's user data must be a MapView or null, or each command here would
// work on the wrong type.
MapView* currentMapView(App& app) { return static_cast<MapView*>(currentUserData(app)); }

bool panelMultiply(App& app, bool fieldValid, int percent) {
  MapView* view = currentMapView(app);
  if (!fieldValid || !view) return false;
  // The percentage becomes a factor, so 105 multiplies by about 1.05 and 100 leaves the values as
  // they are.
  multiplySelection(app.editor, *view, static_cast<float>(percent * 0.01));
  repaintMainWindow(app);
  return true;
}

bool panelAdd(App& app, float amount) {
  MapView* view = currentMapView(app);
  if (amount == 0 || !view) return false;
  addToSelection(app.editor, *view, amount);
  repaintMainWindow(app);
  return true;
}

bool panelInterpolate(App& app, bool alongRows) {
  MapView* view = currentMapView(app);
  if (!view) return false;
  interpolate(app.editor, *view, alongRows);
  return true;
}

bool panelStep(App& app, int code) {
  if (code < kFirstPercentStepCode || code >= kFirstPercentStepCode + kPercentStepCount) return false;
  if (!currentMapView(app)) return false;
  // The step code is passed on as the request to the current tab's page, which does the work; the
  // view itself is only checked for presence.
  callPage(app, app.pages.currentTab, nullptr, code, 0, 0);
  return true;
}

bool panelTaper(App& app, int xPercent, bool leftToRight, int yPercent, bool topToBottom) {
  MapView* view = currentMapView(app);
  if (!view) return false;
  taper(app.editor, *view, xPercent, leftToRight, yPercent, topToBottom);
  return true;
}

bool panelSmooth(App& app, int amount) {
  MapView* view = currentMapView(app);
  if (!view) return false;
  smooth(app.editor, *view, amount);
  return true;
}

// `value` is 0 after every failure, because it is cleared first and set again only at the end.
bool readIntegerField(const char* text, int& value) {
  value = 0;
  if (!text) return false;
  const char* p = text;
  while (*p == ' ') ++p;
  // strtol would skip tabs and newlines and accept a text without digits as 0. Requiring a digit,
  // or a sign directly before one, rejects "", "+ 5" and a leading tab.
  if (!((*p >= '0' && *p <= '9') || ((*p == '-' || *p == '+') && p[1] >= '0' && p[1] <= '9')))
    return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  long n = std::strtol(p, &end, 10);
  while (*end == ' ') ++end;
  if (*end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
  value = static_cast<int>(n);
  return true;
}

int integerFieldOr0(const char* text) {
  int value = 0;
  return readIntegerField(text, value) ? value : 0;
}

float readAdditionField(const char* text) {
  if (!text) return 0;
  // At most the field's first 63 characters, read with a decimal point whatever the locale.
  std::size_t length = std::strlen(text);
  if (length > 63) length = 63;
  const char* p = text;
  const char* end = text + length;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // from_chars takes no leading plus, so it is skipped here. In "+-5" it stays, which makes the
  // parse fail and the result 0.
  if (p < end && *p == '+' && p + 1 < end && p[1] != '-') ++p;
  double a = 0;
  // Parsing stops at the first character that does not fit, so "2.5abc" reads as 2.5; on failure
  // `a` keeps its 0.
  std::from_chars(p, end, a, std::chars_format::general);
  return std::isfinite(a) ? gridValue(a) : 0.0f;
}

bool panelCorrect(App& app, const Correction& correction) {
  MapView* view = currentMapView(app);
  if (!view) return false;
  LoggedRatios logged;
  readLoggedRatios(app.live.afr, *view, logged);
  const bool ran = correctSelection(app.editor, *view, logged, correction);
  if (ran && app.window) app.window->repaintMain(false);
  return ran;
}

void readLoggedRatios(const AfrLog& log, const MapView& view, LoggedRatios& logged) {
  const int map = view.table == kFuelHi ? 1 : 0;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) afrCell(log, map, x, y, logged.mean[x][y], logged.weight[x][y]);
}

void panelClearLog(App& app) {
  clearAfrLog(app.live.afr);
  repaintView(app.editor, app.views[kFuelLo], true);
  repaintView(app.editor, app.views[kFuelHi], true);
}

bool readCorrectionField(const char* text, double& value) {
  char* end = nullptr;
  const double read = platform::readDecimal(text, &end);
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Infinity and NaN are refused, and on failure the caller's `value` stays untouched, unlike in
  // readIntegerField.
  if (*end != '\0' || !std::isfinite(read)) return false;
  value = read;
  return true;
}
