// The map editor's synthetic layout (editor/map_editor_fixture.h) in a whole App, for the
// shell's and the natives' use of the editor.
#pragma once

#include <string>

#include "editor/map_editor_fixture.h"
#include "support/app_fixture.h"

class AppMapEditorFixture : public AppFixture, public MapEditorSteps {
 protected:
  void SetUp() override;
  void TearDown() override;
  EditorContext& editorContext() override { return app->editor; }
  std::string scriptLog() const { return file("script.log"); }
};
