// Hook questions and "script.log" lines on behalf of the map editor.
#include "editor/map_hooks.h"

#include <cmath>

#include "script/script_engine.h"

double hookValue(ScriptEngine& engine, const char* name) { return callByName(engine, name); }

std::int64_t hookIndex(ScriptEngine& engine, const char* name) {
  double value = hookValue(engine, name);
  // Beyond +-2^53 no map can lie anyway; keep the arithmetic on it defined.
  if (!std::isfinite(value) || std::fabs(value) > 9007199254740992.0) return 0;
  return static_cast<std::int64_t>(value);
}

void logScriptProblem(ScriptEngine& engine, std::string_view line) { scriptLog(engine, line); }
