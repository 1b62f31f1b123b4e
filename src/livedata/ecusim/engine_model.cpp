// The engine model and the reply table.
#include "engine_model.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Turns a time into a simulated operating point, and that point into single reply bytes. engineAt
// computes an EngineState from the time alone, so equal times give equal states, and channelByte
// scales one quantity of such a state to a byte. A ReplyTable holds a channel and a constant for
// each of the 256 request codes: its constructor fills in the defaults, and set replaces one entry
// from text, looking channel names up in this table.
const ChannelName kChannelNames[] = {
    {"column", Channel::Column},     {"lo-row", Channel::LoRow},
    {"hi-row", Channel::HiRow},      {"column-fraction", Channel::ColumnFraction},
    {"lo-fraction", Channel::LoRowFraction}, {"hi-fraction", Channel::HiRowFraction},
    {"rpm", Channel::Rpm},           {"pressure", Channel::Pressure},
    {"coolant", Channel::Coolant},   {"throttle", Channel::Throttle},
    {"lambda", Channel::Lambda},
};
const int kChannelNameCount = sizeof kChannelNames / sizeof kChannelNames[0];

namespace {

constexpr double kPi = 3.14159265358979323846;
// Map axes as the demo ROM lays them out: 16 map-sensor columns over 20 to 200 kPa, 16 rpm
// rows over 500 to 6500 rpm in the "Lo" maps and over 3000 to 8250 rpm in the "Hi" maps.
constexpr double kLastIndex = 15;
constexpr double kPressureBase = 20, kPressureStep = 12;
constexpr double kLoRpmBase = 500, kLoRpmStep = 400;
constexpr double kHiRpmBase = 3000, kHiRpmStep = 350;

std::uint8_t toByte(double v) {
  // Written as a negation so that NaN gives 0 too; casting NaN or an out-of-range value would be
  // undefined. In between the fraction is dropped: 7.9 gives 7.
  if (!(v > 0)) return 0;
  if (v > 255) return 255;
  return static_cast<std::uint8_t>(v);
}

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

EngineState engineAt(double t) {
  EngineState e;
  // Throttle moves slowly; rpm follows it with a faster wobble; pressure follows the throttle.
  e.throttle = 0.5 + 0.45 * std::sin(2 * kPi * t / 17.0);
  // Throttle runs from 0.05 to 0.95, so the sum stays within 810 to 6990 and the limits only
  // matter once the coefficients change.
  e.rpm = clamp(800 + 6200 * e.throttle + 300 * std::sin(2 * kPi * t / 3.1), 700, 7100);
  e.pressureKpa = clamp(25 + 150 * e.throttle + 8 * std::sin(2 * kPi * t / 2.3), 20, 180);
  e.coolantRaw = 130 + 4 * std::sin(2 * kPi * t / 60.0);
  // The mixture is 14.7 up to 100 kPa and falls evenly to 11.7 at 180 kPa; 140 kPa gives 13.2,
  // before the ripple of 0.3.
  e.afr = 14.7 - 3.0 * clamp((e.pressureKpa - 100) / 80, 0, 1) + 0.3 * std::sin(2 * kPi * t);
  return e;
}

std::uint8_t channelByte(const EngineState& e, Channel channel, std::uint8_t constant) {
  // A fractional map index: 110 kPa gives 7.5, so Column answers 7 and ColumnFraction 127. The
  // clamp makes the fraction 0 at either end of the axis.
  const double column = clamp((e.pressureKpa - kPressureBase) / kPressureStep, 0, kLastIndex);
  const double lo = clamp((e.rpm - kLoRpmBase) / kLoRpmStep, 0, kLastIndex);
  const double hi = clamp((e.rpm - kHiRpmBase) / kHiRpmStep, 0, kLastIndex);
  auto fraction = [](double v) { return toByte((v - std::floor(v)) * 255); };
  switch (channel) {
    case Channel::Constant: return constant;
    case Channel::Column: return toByte(column);
    case Channel::LoRow: return toByte(lo);
    case Channel::HiRow: return toByte(hi);
    case Channel::ColumnFraction: return fraction(column);
    case Channel::LoRowFraction: return fraction(lo);
    case Channel::HiRowFraction: return fraction(hi);
    case Channel::Rpm: return toByte(e.rpm / 32);
    case Channel::Pressure: return toByte(e.pressureKpa);
    case Channel::Coolant: return toByte(e.coolantRaw);
    case Channel::Throttle: return toByte(e.throttle * 255);
    case Channel::Lambda: return toByte(e.afr * 10);
  }
  return 0;
}

ReplyTable::ReplyTable() {
  for (int i = 0; i < 256; ++i) {
    channel[i] = Channel::Constant;
    constant[i] = 0;
  }
  // Codes 25 to 27 are low row, high row and column; 28 to 30 give their fractions in the same
  // order.
  channel[27] = Channel::Column;
  channel[25] = Channel::LoRow;
  channel[26] = Channel::HiRow;
  channel[30] = Channel::ColumnFraction;
  channel[29] = Channel::HiRowFraction;
  channel[28] = Channel::LoRowFraction;
  channel[16] = Channel::Rpm;
  channel[17] = Channel::Pressure;
  channel[18] = Channel::Coolant;
  channel[19] = Channel::Throttle;
  channel[20] = Channel::Lambda;
}

// Base 0 accepts hexadecimal, so "0x10=rpm" sets code 16, but a leading zero means octal. The
// table is unchanged when this returns false.
bool ReplyTable::set(const char* assignment) {
  char* end = nullptr;
  long code = std::strtol(assignment, &end, 0);
  if (end == assignment || *end != '=' || code < 0 || code > 255) return false;
  const char* value = end + 1;
  for (int i = 0; i < kChannelNameCount; ++i)
    if (strcasecmp(value, kChannelNames[i].name) == 0) {
      channel[code] = kChannelNames[i].channel;
      return true;
    }
  long number = std::strtol(value, &end, 0);
  if (end == value || *end != '\0' || number < 0 || number > 255) return false;
  // The channel must go back to Constant, or the code's earlier channel would still be the one it
  // names.
  channel[code] = Channel::Constant;
  constant[code] = static_cast<std::uint8_t>(number);
  return true;
}
