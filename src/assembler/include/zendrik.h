// Zendrik's exports, and the host callback it imports from the program that loads it.
#pragma once

#include <cstdint>

#define ZENDRIK_EXPORT __attribute__((visibility("default")))

extern "C" {
// Assembles the source at `path` into the library's 32 KB image and copies the image from
// offset 0 up to the final location counter into `buffer` (room for 32768 bytes), also when
// errors were counted (not after a syntax error). Returns that count, or 0 on any failure.
ZENDRIK_EXPORT int assemble(unsigned char* buffer, const char* path);
// The value of an assembler symbol, created (and asked of the host) if unknown.
ZENDRIK_EXPORT std::int32_t getsymvalue(const char* name);
// Provided by the host executable: the value of a script variable; *found is 1 when it
// exists, else 0. Called for every identifier the assembler reads.
double getvariable(const char* name, unsigned char* found);
}
