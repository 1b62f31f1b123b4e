// How map cells are stored in ROM bytes: the fuel, ignition and EBC decoders and encoders.
#pragma once

#include <cstdint>

#include "editor/map_view.h"

// Byte-level rules, shared by the encoders and their tests. Values no byte can hold are
// clamped to the nearest encodable value; NaN encodes as the lowest byte value.
std::uint8_t ignitionByte(float value);                   // (value * 4 + 24), 0 to 255
std::uint8_t fuelMultiplierFor(float columnMax);          // smallest k in 1..254 that fits
std::uint8_t fuelByte(float value, int multiplier);       // 4 * value / k, 0 to 255

// The decoders and encoders of the MapViewFunctions table.
float ignitionDecode(App& app, const MapSource& source, int x, int y, int columns, int rows,
                     float raw);
float fuelDecode(App& app, const MapSource& source, int x, int y, int columns, int rows,
                 float raw);
float zeroDecode(App& app, const MapSource& source, int x, int y, int columns, int rows,
                 float raw);
void ignitionEncode(App& app, MapView& view, MapGrid& grid, int columns, int rows);
void fuelEncode(App& app, MapView& view, MapGrid& grid, int columns, int rows);

void addToCell(float& cell, int columns, int rows, int x, int y, float amount);
void multiplyCell(float& cell, int columns, int rows, int x, int y, float factor);

// A double narrowed to a single float without leaving the float range (finite values
// beyond it become the largest float of their sign).
float gridValue(double value);
