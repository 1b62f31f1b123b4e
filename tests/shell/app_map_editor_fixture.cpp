// The synthetic layout's hooks registered on the App's engine, behind the program's natives.
#include "shell/app_map_editor_fixture.h"

#include "bindings/bindings_host.h"
#include "script/script_engine.h"

void AppMapEditorFixture::SetUp() { startMapEditor(app->engine, bindingsScriptHost(app->bindings)); }

void AppMapEditorFixture::TearDown() { finishScriptEngine(app->engine); }
