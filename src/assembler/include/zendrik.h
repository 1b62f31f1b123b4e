// Zendrik's exports, and the host callback it imports from the program that loads it.
#pragma once

#include <cstdint>

extern "C" {
// Assembles the source at `path` into the library's 32 KB image and copies the assembled
// part into `buffer` (room for 32768 bytes).
int assemble(unsigned char* buffer, const char* path);
// The value of an assembler symbol, created if unknown.
std::int32_t getsymvalue(const char* name);
// Provided by the host: the value of a script variable; *found is 1 when it exists.
double getvariable(const char* name, unsigned char* found);
}
