// The table tools' test layout: low rpm rows 500 .. 3000 and sensor columns 10 .. 160 over
// the map editor's synthetic layout, bound and populated, snapshots on.
#pragma once

#include "editor/edit_history.h"
#include "editor/map_editor_fixture.h"

// Over the editor's objects alone (MapEditorFixture) or over a whole App (the panel's tests).
template <typename Fixture>
class ToolsLayout : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Low rpm rows 500, 1000, 1500, 2000, 3000; sensor columns 10, 20, 30, ...
    this->setLowRpmAxis({0, 64, 96, 128, 160});
    this->setSensorAxis({10, 20, 30, 40, 50, 60, 70, 80, 100, 120, 140, 160});
    this->bindAndPopulate();
    resumeSnapshots(this->editorContext());
  }
  MapView& fuel() { return this->view(kFuelLo); }
};
