// The map editor's test objects whose map-location hooks are C++ natives answering from
// `hooks`, with the five views set up and a small synthetic ROM layout: no script file, no
// document needed. MapEditorFixture holds only the editor's objects; the shell's tests have
// the same layout in a whole App (shell/app_map_editor_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "editor/editor_parts.h"
#include "editor/map_view.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "script/native.h"
#include "support/temp_dir.h"

// Hook answers of the synthetic layout; a test changes them before it binds.
struct HookValues {
  double loFuel = 0x1000, loColumns = 12, loRows = 10;
  double hiFuel = 0x1100, hiColumns = 12, hiRows = 8;
  double loIgn = 0x1200, hiIgn = 0x1300, ebc = 0x1400;
  double mapScale = 0x1500, mapSensor = 1;
  double loRpm = 0x1600, hiRpm = 0x1700;
  int calls = 0;  // hook calls answered, all hooks together
};

// What the map editor's tests do on the objects of an editor context.
class MapEditorSteps {
 public:
  static HookValues hooks;

 protected:
  virtual ~MapEditorSteps() = default;
  virtual EditorContext& editorContext() = 0;

  // Starts `engine` for `host` with the layout's hooks, and sets up the views.
  void startMapEditor(ScriptEngine& engine, const ScriptHost& host);
  // bindAllFromHooks, then populateAll: what Open does with an image in the pool.
  void bindAndPopulate();
  void poke(std::int32_t index, std::uint8_t value) { editorContext().document.pool.bytes[index] = value; }
  std::uint8_t peek(std::int32_t index) { return editorContext().document.pool.bytes[index]; }
  // Axis bytes of the map sensor columns and of the low rpm rows.
  void setSensorAxis(std::initializer_list<int> bytes, int first = 0);
  void setLowRpmAxis(std::initializer_list<int> bytes, int first = 0);
  MapView& view(int table) { return editorContext().views[table]; }
  // Selects the cells of the rectangle directly (no mouse).
  static void selectBlock(MapView& v, int x0, int y0, int x1, int y1);
};

class MapEditorFixture : public ::testing::Test, public MapEditorSteps {
 protected:
  void SetUp() override;
  void TearDown() override;
  EditorContext& editorContext() override { return parts->editor; }
  std::string scriptLog() const { return dir.read("script.log"); }

  TempDir dir;
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  std::unique_ptr<EditorParts> parts = std::make_unique<EditorParts>();
};
