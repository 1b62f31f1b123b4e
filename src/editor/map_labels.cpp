// Map-sensor and rpm axis labels, decoded from the axis bytes that the hooks locate.
#include "editor/map_labels.h"

#include <cmath>
#include <cstdio>

#include "editor/editor_context.h"
#include "editor/map_hooks.h"
#include "platform/number_text.h"
#include "rom/rom_document.h"

namespace {

// The map-sensor label's calibration: the axis byte plus 24 (at most 254; a zero byte past the
// first is the axis end, 255) over 255 of 1750 steps of the scaled reading, in millibar.
constexpr int kSensorByteOffset = 24;
constexpr int kSensorByteLimit = 254;
constexpr int kSensorAxisEnd = 255;
constexpr long long kSensorFullScale = 1750;
// At or above one atmosphere the label is boost in psi over the atmosphere's 14.7; below it,
// vacuum in inches of mercury (2.954 per 100 millibar).
constexpr double kAtmosphereMillibar = 1000;
constexpr float kPsiPerMillibar = 0.0147f;
constexpr float kInHgPerHundredMillibar = 2.954f;

// The axis byte at hook + index; a zero byte past the first reads as the axis end.
int axisByte(EditorContext& editor, const char* hook, int index) {
  std::int64_t at = hookIndex(editor.engine, hook) + index;
  std::uint8_t b = 0;
  if (poolRangeValid(at, 1)) b = editor.document.pool.bytes[at];
  return b;
}

// "%2.2f" of value, with a decimal point whatever the locale; too long for a label, it is cut
// as a narrow header would.
const char* setFixed2(EditorContext& editor, double value) {
  platform::fixedText(value, 2, 2, editor.mapLabels.text, sizeof editor.mapLabels.text);
  return editor.mapLabels.text;
}

const char* setInteger(EditorContext& editor, long long value) {
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%lld", value);
  return editor.mapLabels.text;
}

}  // namespace

const char* mapSensorLabel(EditorContext& editor, int index) {
  MapLabelState& labels = editor.mapLabels;
  if (index == -1) {
    labels.boostLabelFlag = 0;
    std::snprintf(labels.text, sizeof labels.text, "in/Hg");
    return labels.text;
  }
  int b = axisByte(editor, kHookMapScale, index);
  int e = (b == 0 && index != 0) ? kSensorAxisEnd
          : (b + kSensorByteOffset > kSensorByteLimit ? kSensorByteLimit : b + kSensorByteOffset);
  long long k = static_cast<long long>(e) * kSensorFullScale / kSensorAxisEnd;
  double scale = hookValue(editor.engine, kHookMapSensor);
  double f = std::trunc(static_cast<double>(k) * scale * kMapSensorFactor);  // millibar
  if (!std::isfinite(f)) f = 0;
  if (f >= kAtmosphereMillibar) {
    labels.boostLabelFlag = 1;
    return setFixed2(editor, f * static_cast<double>(kPsiPerMillibar) -
                              static_cast<double>(kAtmospherePsi));
  }
  labels.boostLabelFlag = 0;
  return setFixed2(editor, (kAtmosphereMillibar - f) * 0.01 *
                            static_cast<double>(kInHgPerHundredMillibar));
}

const char* lowRpmLabel(EditorContext& editor, int index) {
  if (index == -1) {
    std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "RPM");
    return editor.mapLabels.text;
  }
  int b = axisByte(editor, kHookLoRpm, index);
  if (b == 0 && index != 0) b = 255;
  long long v = static_cast<long long>(64 + b % 64) << (b / 64);
  return setInteger(editor, v * 1875600 / 240000);
}

const char* highRpmLabel(EditorContext& editor, int index) {
  if (index == -1) {
    std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "RPM");
    return editor.mapLabels.text;
  }
  int b = axisByte(editor, kHookHiRpm, index);
  if (b == 0 && index != 0) b = 255;
  return setInteger(editor, static_cast<long long>(b * static_cast<double>(35.2f)));
}

bool boostLabelShown(const MapLabelState& labels) { return labels.boostLabelFlag != 0; }
