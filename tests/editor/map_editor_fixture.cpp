// The map editor's test App: hook natives over HookValues, views set up, no document.
#include "editor/map_editor_fixture.h"

#include "bindings/app_host.h"
#include "bindings/natives.h"
#include "script/script_engine.h"

HookValues MapEditorFixture::hooks;

namespace {

#define HOOK(fn, field)                 \
  double fn(App&, const NativeArgs&) { \
    ++MapEditorFixture::hooks.calls;   \
    return MapEditorFixture::hooks.field; \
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

const NativeEntry kHooks[] = {
    {"getlofuel", appNative<hookLoFuel>},
    {"getlofuelx", appNative<hookLoColumns>},
    {"getlofuely", appNative<hookLoRows>},
    {"gethifuel", appNative<hookHiFuel>},
    {"gethifuelx", appNative<hookHiColumns>},
    {"gethifuely", appNative<hookHiRows>},
    {"getloign", appNative<hookLoIgn>},
    {"gethiign", appNative<hookHiIgn>},
    {"getebc", appNative<hookEbc>},
    {"getmapscl", appNative<hookMapScale>},
    {"getmapsen", appNative<hookMapSensor>},
    {"getlorpm", appNative<hookLoRpm>},
    {"gethirpm", appNative<hookHiRpm>},
};

}  // namespace

void MapEditorFixture::SetUp() {
  hooks = HookValues{};
  startScriptEngine(app->engine, appScriptHost(*app));
  const char text[] = "num loaded = 1;\n";
  appendScriptText(app->engine, text, static_cast<std::int32_t>(sizeof text - 1));
  runScripts(app->engine);
  for (const NativeEntry& hook : kHooks) registerNative(app->engine, hook.name, hook.fn);
  setUpMapViews(app->editor);
}

void MapEditorFixture::TearDown() { finishScriptEngine(app->engine); }

void MapEditorFixture::bindAndPopulate() {
  bindAllFromHooks(app->editor);
  populateAll(app->editor);
}

void MapEditorFixture::setSensorAxis(std::initializer_list<int> bytes, int first) {
  int i = first;
  for (int b : bytes) poke(static_cast<std::int32_t>(hooks.mapScale) + i++, static_cast<std::uint8_t>(b));
}

void MapEditorFixture::setLowRpmAxis(std::initializer_list<int> bytes, int first) {
  int i = first;
  for (int b : bytes) poke(static_cast<std::int32_t>(hooks.loRpm) + i++, static_cast<std::uint8_t>(b));
}

void MapEditorFixture::selectBlock(MapView& v, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) v.selection[x][y] = 1;
}
