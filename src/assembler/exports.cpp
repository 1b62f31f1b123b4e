// Zendrik's exports and its life in the process: loading empties "asm.log", unloading closes it.
#include "zendrik.h"

#include <cstring>

#include "assembler.h"

namespace {

// The one assembler of the process, from the library's loading to its unloading. All zero
// at load, so it costs the process nothing until a call touches it.
constinit Assembler theAssembler;

__attribute__((constructor)) void atLoad() { openLogTruncated(theAssembler); }

__attribute__((destructor)) void atUnload() { unloadAssembler(theAssembler); }

}  // namespace

extern "C" ZENDRIK_EXPORT int assemble(unsigned char* buffer, const char* path) {
  return runAssembly(theAssembler, buffer, path);
}

extern "C" ZENDRIK_EXPORT std::int32_t getsymvalue(const char* name) {
  if (!name) return 0;
  const AssemblySymbol* symbol = lookupsymbol(theAssembler, name, std::strlen(name));
  return symbol ? readsymbol(theAssembler, *symbol) : 0;  // 0 without memory for a new one
}
