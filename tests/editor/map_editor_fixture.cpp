// The map editor's test objects: hook natives over HookValues, views set up, no document.
#include "editor/map_editor_fixture.h"

#include "script/script_engine.h"

// One static set, because the natives below are plain functions that ignore their context pointer
// and have no other way to reach a test's values.
HookValues MapEditorSteps::hooks;

namespace {

// The field is read at each call, so a test can change a value and bind again without registering
// anything anew. The counter is shared by all the hooks.
#define HOOK(fn, field)                      \
  double fn(void*, const NativeArgs&) {      \
    ++MapEditorSteps::hooks.calls;           \
    return MapEditorSteps::hooks.field;      \
  }

HOOK(hookLoFuel, loFuel)
HOOK(hookLoColumns, loColumns)
HOOK(hookLoRows, loRows)
HOOK(hookHiFuel, hiFuel)
HOOK(hookHiColumns, hiColumns)
HOOK(hookHiRows, hiRows)
HOOK(hookLoIgn, loIgn)
HOOK(hookHiIgn, hiIgn)
HOOK(hookEbc, ebc)
HOOK(hookMapScale, mapScale)
HOOK(hookMapSensor, mapSensor)
HOOK(hookLoRpm, loRpm)
HOOK(hookHiRpm, hiRpm)
#undef HOOK

struct Hook {
  const char* name;
  NativeFn fn;
};

const Hook kHooks[] = {
    {"getlofuel", hookLoFuel},
    {"getlofuelx", hookLoColumns},
    {"getlofuely", hookLoRows},
    {"gethifuel", hookHiFuel},
    {"gethifuelx", hookHiColumns},
    {"gethifuely", hookHiRows},
    {"getloign", hookLoIgn},
    {"gethiign", hookHiIgn},
    {"getebc", hookEbc},
    {"getmapscl", hookMapScale},
    {"getmapsen", hookMapSensor},
    {"getlorpm", hookLoRpm},
    {"gethirpm", hookHiRpm},
};

}  // namespace

// Resetting the values first keeps one test's changes out of the next, so a test must set its own
// after this call. The natives have to be registered before anything binds from the hooks.
void MapEditorSteps::startMapEditor(ScriptEngine& engine, const ScriptHost& host) {
  hooks = HookValues{};
  startScriptEngine(engine, host);
  const char text[] = "num loaded = 1;\n";
  // The length passed on leaves out the terminating zero.
  appendScriptText(engine, text, static_cast<std::int32_t>(sizeof text - 1));
  runScripts(engine);
  for (const Hook& hook : kHooks) registerNative(engine, hook.name, hook.fn);
  setUpMapViews(editorContext());
}

// Call this again after changing a hook value, since the views keep their earlier binding until
// then.
void MapEditorSteps::bindAndPopulate() {
  bindAllFromHooks(editorContext());
  populateAll(editorContext());
}

// Writes consecutive bytes from the axis address plus first: {10, 20} with first 2 go to offsets 2
// and 3. Values are cut to eight bits.
void MapEditorSteps::setSensorAxis(std::initializer_list<int> bytes, int first) {
  int i = first;
  for (int b : bytes) poke(static_cast<std::int32_t>(hooks.mapScale) + i++, static_cast<std::uint8_t>(b));
}

void MapEditorSteps::setLowRpmAxis(std::initializer_list<int> bytes, int first) {
  int i = first;
  for (int b : bytes) poke(static_cast<std::int32_t>(hooks.loRpm) + i++, static_cast<std::uint8_t>(b));
}

// Both corners are included, so 0,0 to 2,0 marks three cells. It adds to the selection already
// there and marks nothing if a start lies beyond its end.
void MapEditorSteps::selectBlock(MapView& v, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) v.selection[x][y] = 1;
}

void MapEditorFixture::SetUp() {
  parts->window = &window;
  parts->ui = &ui;
  // The engine calls natives only for a host; the hooks here need nothing of it.
  ScriptHost host;
  host.context = parts.get();
  startMapEditor(parts->engine, host);
}

// The engine is a member of parts, so it is finished while parts still exists.
void MapEditorFixture::TearDown() { finishScriptEngine(parts->engine); }
