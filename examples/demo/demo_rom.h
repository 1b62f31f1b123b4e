// The synthetic demo ROM: a 32 KB image of a made-up engine unit with low and high fuel and
// ignition maps, a boost-control duty map, a map-sensor axis and two rpm axes. The layout
// below is what examples/demo/autoexec.txt reports through its hooks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace demo {

inline constexpr int kImageSize = 32768;
inline constexpr int kColumns = 16;  // map-sensor columns of every map
inline constexpr int kRows = 16;     // rpm rows of every map

inline constexpr int kLowFuel = 0x4000;   // 256 cells, then 16 column multipliers
inline constexpr int kHighFuel = 0x4200;
inline constexpr int kLowIgnition = 0x4400;
inline constexpr int kHighIgnition = 0x4500;
inline constexpr int kBoostDuty = 0x4600;  // duty percent 0 to 100, one byte per cell
inline constexpr int kMapAxis = 0x6000;    // one byte per column
inline constexpr int kLowRpmAxis = 0x6010; // one byte per row
inline constexpr int kHighRpmAxis = 0x6020;
inline constexpr int kMapSensorScale = 2;  // "getmapsen": a 2-bar sensor

// Settings the demo's controls edit.
inline constexpr int kBoostTarget = 0x6100;    // psi x 10
inline constexpr int kOverboostCut = 0x6101;   // 0 or 1
inline constexpr int kInjectorSize = 0x6102;   // 0 440 cc, 1 550 cc, 2 680 cc
inline constexpr int kRevLimit = 0x6103;       // rpm / 50

// Fuel columns are stored with the smallest multiplier that fits the column's largest value.
inline void encodeFuel(std::uint8_t* image, int at, const float (&grid)[kColumns][kRows]) {
  for (int x = 0; x < kColumns; ++x) {
    float largest = 0;
    for (int y = 0; y < kRows; ++y) largest = std::max(largest, grid[x][y]);
    int q = static_cast<int>(4 * largest);
    int k = q == 0 ? 1 : (q + 254) / 255;
    for (int y = 0; y < kRows; ++y)
      image[at + y * kColumns + x] = static_cast<std::uint8_t>(4 * grid[x][y] / k);
    image[at + kColumns * kRows + x] = static_cast<std::uint8_t>(k);
  }
}

// Builds the image: a code area of plausible filler, the maps, the axes and the settings.
inline void buildImage(std::uint8_t* image) {
  std::memset(image, 0xFF, kImageSize);
  // A reset vector and some code-looking bytes, so the image is not all filler.
  std::uint32_t seed = 0x1234567u;
  for (int i = 0; i < 0x3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    image[i] = static_cast<std::uint8_t>(seed >> 16);
  }
  image[0] = 0x02;
  image[1] = 0x00;
  image[2] = 0x30;

  for (int x = 0; x < kColumns; ++x) image[kMapAxis + x] = static_cast<std::uint8_t>(x * 14);
  // Low rpm axis 500 .. 4500 rpm; high axis about 3000 .. 8270 rpm (byte x 35.2).
  static constexpr std::uint8_t lowRpm[kRows] = {0,   32,  64,  80,  96,  112, 128, 136,
                                                 144, 152, 160, 168, 176, 184, 192, 200};
  for (int y = 0; y < kRows; ++y) {
    image[kLowRpmAxis + y] = lowRpm[y];
    image[kHighRpmAxis + y] = static_cast<std::uint8_t>(85 + y * 10);
  }

  float lowFuel[kColumns][kRows];
  float highFuel[kColumns][kRows];
  for (int x = 0; x < kColumns; ++x) {
    double load = x / double(kColumns - 1);  // vacuum to full boost
    for (int y = 0; y < kRows; ++y) {
      double speed = y / double(kRows - 1);
      // Fuel grows with load; a torque-peak bump in the middle of the rev range.
      double base = 120 + 520 * load + 60 * std::sin(speed * 3.14159);
      lowFuel[x][y] = static_cast<float>(std::floor(base));
      highFuel[x][y] = static_cast<float>(std::floor(base * 1.15 + 20));
      // Ignition advance falls with load and rises with speed: 10 to 40 degrees.
      double advance = 14 + 22 * speed - 16 * load;
      double highAdvance = advance + 4 - 3 * load;
      image[kLowIgnition + y * kColumns + x] =
          static_cast<std::uint8_t>(std::clamp(advance, -6.0, 57.0) * 4 + 24);
      image[kHighIgnition + y * kColumns + x] =
          static_cast<std::uint8_t>(std::clamp(highAdvance, -6.0, 57.0) * 4 + 24);
      // Wastegate duty: none in vacuum, up to 80 % at full load and speed.
      image[kBoostDuty + y * kColumns + x] =
          static_cast<std::uint8_t>(std::lround(std::max(0.0, load - 0.4) / 0.6 * 80 * (0.5 + speed / 2)));
    }
  }
  encodeFuel(image, kLowFuel, lowFuel);
  encodeFuel(image, kHighFuel, highFuel);

  image[kBoostTarget] = 120;  // 12.0 psi
  image[kOverboostCut] = 1;
  image[kInjectorSize] = 1;
  image[kRevLimit] = 140;     // 7000 rpm
}

}  // namespace demo
