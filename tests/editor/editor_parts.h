// The objects an EditorContext refers to, owned by a test instead of a whole App: the
// document's pool, the five views with their labels, cameras and reference, the history, the
// script controls' values (none), and an engine for the hooks. The window and the
// desktop services are whatever the test points `window` and `ui` at (none at first).
#pragma once

#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "editor/reference_rom.h"
#include "rom/rom_document.h"
#include "script/script_engine.h"

// No script controls: the editor's own tests create none (the history's handling of them is
// tested through the program's control table, with a whole App).
class NoControlValues final : public ControlValues {
 public:
  int count() const override { return 0; }
  void read(int, int, double*) override {}
  void restore(int, double) override {}
};

struct EditorParts {
  RomDocument document;
  MapView views[kMapViewCount];
  MapLabelState mapLabels;
  ReferenceRom reference;
  SurfaceCamera surfaceCameras[kMapViewCount];
  EditHistory history;
  NoControlValues controlValues;
  ScriptEngine engine;
  platform::MainWindow* window = nullptr;
  platform::Ui* ui = nullptr;
  EditorContext editor{document, views, mapLabels, reference, surfaceCameras,
                       history, controlValues, engine, window, ui};
};
