// The editor's way of asking the scripts where maps and axes lie, and of telling them off.
#pragma once

#include <cstdint>
#include <string_view>

struct ScriptEngine;

// The hooks that place the maps: the first byte of each, and the column and row counts of the
// low maps (Fuel Lo, Ign Lo, EBC Map) and of the high maps (Fuel Hi, Ign Hi).
inline constexpr const char* kHookLoFuel = "getlofuel";
inline constexpr const char* kHookHiFuel = "gethifuel";
inline constexpr const char* kHookLoIgnition = "getloign";
inline constexpr const char* kHookHiIgnition = "gethiign";
inline constexpr const char* kHookEbc = "getebc";
inline constexpr const char* kHookLoColumns = "getlofuelx";
inline constexpr const char* kHookLoRows = "getlofuely";
inline constexpr const char* kHookHiColumns = "gethifuelx";
inline constexpr const char* kHookHiRows = "gethifuely";
// The hooks that locate the rpm axes of the low and the high maps.
inline constexpr const char* kHookLoRpm = "getlorpm";
inline constexpr const char* kHookHiRpm = "gethirpm";
// The hooks that locate the map-sensor axis and give its scale.
inline constexpr const char* kHookMapScale = "getmapscl";
inline constexpr const char* kHookMapSensor = "getmapsen";
// Millibar per step of the scaled map-sensor reading: 4/7. The axis labels use it in double
// precision, the boost and retard generators in single precision.
inline constexpr double kMapSensorFactor = 4.0 / 7.0;
// The atmosphere in psi: boost labels count from it, the retard generator scales by it.
inline constexpr float kAtmospherePsi = 14.7f;

// The hook's result, 0 when no script defines it.
double hookValue(ScriptEngine& engine, const char* name);
// The hook's result truncated toward zero; non-finite or huge results read as 0.
std::int64_t hookIndex(ScriptEngine& engine, const char* name);
// One line in "script.log" about something a script asked for that could not be done.
void logScriptProblem(ScriptEngine& engine, std::string_view line);
