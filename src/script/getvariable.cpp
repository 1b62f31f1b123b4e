// getvariable: the program's export through which the assembler library reads script
// variables. It reads the process's one engine, set by startScriptEngine.
#include "zendrik.h"
#include "script/script_engine.h"

namespace {
ScriptEngine* processEngine = nullptr;
}

void setProcessEngine(ScriptEngine* engine) { processEngine = engine; }

extern "C" __attribute__((visibility("default"))) double getvariable(const char* name,
                                                                    unsigned char* found) {
  const ScriptSymbol* symbol = processEngine && name ? findSymbol(*processEngine, name) : nullptr;
  if (found) *found = symbol ? 1 : 0;
  return symbol ? symbol->value : 0;
}
