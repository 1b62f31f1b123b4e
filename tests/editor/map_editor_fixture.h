// A fresh App whose map-location hooks are C++ natives answering from `hooks`, with the five
// views set up and a small synthetic ROM layout: no script file, no document needed.
#pragma once

#include <cstdint>
#include <string>

#include "editor/map_view.h"
#include "script/native.h"
#include "support/app_fixture.h"

// Hook answers of the synthetic layout; a test changes them before it binds.
struct HookValues {
  double loFuel = 0x1000, loColumns = 12, loRows = 10;
  double hiFuel = 0x1100, hiColumns = 12, hiRows = 8;
  double loIgn = 0x1200, hiIgn = 0x1300, ebc = 0x1400;
  double mapScale = 0x1500, mapSensor = 1;
  double loRpm = 0x1600, hiRpm = 0x1700;
  int calls = 0;  // hook calls answered, all hooks together
};

class MapEditorFixture : public AppFixture {
 public:
  static HookValues hooks;

 protected:
  void SetUp() override;
  void TearDown() override;

  // bindAllFromHooks, then populateAll: what Open does with an image in the pool.
  void bindAndPopulate();
  void poke(std::int32_t index, std::uint8_t value) { app->document.pool.bytes[index] = value; }
  std::uint8_t peek(std::int32_t index) const { return app->document.pool.bytes[index]; }
  // Axis bytes of the map sensor columns and of the low rpm rows.
  void setSensorAxis(std::initializer_list<int> bytes, int first = 0);
  void setLowRpmAxis(std::initializer_list<int> bytes, int first = 0);
  MapView& view(int table) { return app->views[table]; }
  // Selects the cells of the rectangle directly (no mouse).
  static void selectBlock(MapView& v, int x0, int y0, int x1, int y1);
  std::string scriptLog() const { return file("script.log"); }
};
