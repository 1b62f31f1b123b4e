// Placeholder exports until the assembler lands.
#include "zendrik.h"

extern "C" int assemble(unsigned char*, const char*) { return 0; }
extern "C" std::int32_t getsymvalue(const char*) { return 0; }
