// The scanner over the driver's open source file, one instance per pass.
#pragma once

#include <cstddef>

struct Assembler;

// A fresh scanner at the current position of as.source; nullptr when it cannot be made.
void* startScanner(Assembler& as);
void stopScanner(void* scanner);

// Reads source bytes for the scanner; a read error reads as the end and sets readFailed.
int readSource(Assembler& as, char* buffer, std::size_t capacity);
// Flex cannot go on (no memory for a token): the call is abandoned.
[[noreturn]] void scannerFailed(const char* message);
