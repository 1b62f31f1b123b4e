// Map-sensor and rpm axis labels, decoded from the axis bytes that the hooks locate.
#include "editor/map_labels.h"

#include <cmath>
#include <cstdio>

#include "editor/map_hooks.h"
#include "platform/number_text.h"
#include "shell/app.h"

namespace {

// The axis byte at hook + index; a zero byte past the first reads as the axis end.
int axisByte(App& app, const char* hook, int index) {
  std::int64_t at = hookIndex(app, hook) + index;
  std::uint8_t b = 0;
  if (poolRangeValid(at, 1)) b = app.document.pool.bytes[at];
  return b;
}

// "%2.2f" of value, with a decimal point whatever the locale; too long for a label, it is cut
// as a narrow header would.
const char* setFixed2(App& app, double value) {
  platform::fixedText(value, 2, 2, app.mapLabels.text, sizeof app.mapLabels.text);
  return app.mapLabels.text;
}

const char* setInteger(App& app, long long value) {
  std::snprintf(app.mapLabels.text, sizeof app.mapLabels.text, "%lld", value);
  return app.mapLabels.text;
}

}  // namespace

const char* mapSensorLabel(App& app, int index) {
  MapLabelState& labels = app.mapLabels;
  if (index == -1) {
    labels.boostLabelFlag = 0;
    std::snprintf(labels.text, sizeof labels.text, "in/Hg");
    return labels.text;
  }
  int b = axisByte(app, "getmapscl", index);
  int e = (b == 0 && index != 0) ? 255 : (b + 24 > 254 ? 254 : b + 24);
  long long k = static_cast<long long>(e) * 1750 / 255;
  double scale = hookValue(app, "getmapsen");
  double f = std::trunc(static_cast<double>(k) * scale * 0.5714285714285714);  // millibar
  if (!std::isfinite(f)) f = 0;
  if (f >= 1000) {
    labels.boostLabelFlag = 1;
    return setFixed2(app, f * static_cast<double>(0.0147f) - static_cast<double>(14.7f));
  }
  labels.boostLabelFlag = 0;
  return setFixed2(app, (1000 - f) * 0.01 * static_cast<double>(2.954f));
}

const char* lowRpmLabel(App& app, int index) {
  if (index == -1) {
    std::snprintf(app.mapLabels.text, sizeof app.mapLabels.text, "RPM");
    return app.mapLabels.text;
  }
  int b = axisByte(app, "getlorpm", index);
  if (b == 0 && index != 0) b = 255;
  long long v = static_cast<long long>(64 + b % 64) << (b / 64);
  return setInteger(app, v * 1875600 / 240000);
}

const char* highRpmLabel(App& app, int index) {
  if (index == -1) {
    std::snprintf(app.mapLabels.text, sizeof app.mapLabels.text, "RPM");
    return app.mapLabels.text;
  }
  int b = axisByte(app, "gethirpm", index);
  if (b == 0 && index != 0) b = 255;
  return setInteger(app, static_cast<long long>(b * static_cast<double>(35.2f)));
}

bool boostLabelShown(const App& app) { return app.mapLabels.boostLabelFlag != 0; }
