// A small engine model: rpm and manifold pressure sweep so the operating point wanders through
// the maps, and what the unit answers to each request code.
#pragma once

#include <cstdint>

// The value sources a request code can answer with.
enum class Channel {
  Constant,
  Column,          // fuel and ignition map column (manifold pressure axis)
  LoRow,           // row of the "Lo" maps (their rpm axis)
  HiRow,           // row of the "Hi" maps (their rpm axis)
  ColumnFraction,  // toward the next column, 0 to 255
  LoRowFraction,
  HiRowFraction,
  Rpm,             // rpm / 32
  Pressure,        // manifold pressure in kPa
  Coolant,         // raw coolant sensor byte
  Throttle,        // throttle opening, 0 to 255
  Lambda,          // air-fuel ratio times 10
};

struct ChannelName {
  const char* name;
  Channel channel;
};
extern const ChannelName kChannelNames[];
extern const int kChannelNameCount;

struct EngineState {
  double rpm = 0;
  double pressureKpa = 0;  // manifold absolute pressure
  double throttle = 0;     // 0 to 1
  double coolantRaw = 0;
  double afr = 0;
};

// The engine `seconds` after the simulator started.
EngineState engineAt(double seconds);
// The byte a channel answers with.
std::uint8_t channelByte(const EngineState& engine, Channel channel, std::uint8_t constant);

// What each request code answers; codes without a row answer 0.
struct ReplyTable {
  Channel channel[256];
  std::uint8_t constant[256];
  ReplyTable();  // the poll's six codes and the extra channels 16 to 20
  // "CODE=VALUE" or "CODE=CHANNEL"; false when the text is neither.
  bool set(const char* assignment);
};
