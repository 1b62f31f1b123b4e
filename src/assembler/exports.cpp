// Zendrik's exports and its life in the process: loading empties "asm.log", unloading closes it.
#include "zendrik.h"

#include "assembler.h"

namespace {

// The one assembler of the process, from the library's loading to its unloading.
Assembler* theAssembler = nullptr;

__attribute__((constructor)) void loadAssembler() {
  theAssembler = new Assembler;
  openLogTruncated(*theAssembler);
}

__attribute__((destructor)) void unloadAssembler() {
  closeLog(*theAssembler);
  delete theAssembler;
  theAssembler = nullptr;
}

}  // namespace

extern "C" ZENDRIK_EXPORT int assemble(unsigned char* buffer, const char* path) {
  return runAssembly(*theAssembler, buffer, path);
}

extern "C" ZENDRIK_EXPORT std::int32_t getsymvalue(const char* name) {
  if (!name) return 0;
  try {
    return readsymbol(*theAssembler, lookupsymbol(*theAssembler, name, std::char_traits<char>::length(name)));
  } catch (...) {
    return 0;  // no memory for a new symbol
  }
}
