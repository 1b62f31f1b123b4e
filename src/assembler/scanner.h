// The scanner over the driver's open source file, one instance per pass that reads it.
#pragma once

#include <cstddef>

struct Assembler;
union ZYYSTYPE;

// A fresh scanner at the current position of as.source, in as.scanner; false when it
// cannot be made.
bool startScanner(Assembler& as);
void stopScanner(Assembler& as);
// The next token of the source and its value.
int scanToken(ZYYSTYPE* value, void* scanner);

// Reads source bytes for the scanner; a read error reads as the end and sets readFailed.
int readSource(Assembler& as, char* buffer, std::size_t capacity);
// Keeps a string token's text as the last string; false without memory for it.
bool keepString(Assembler& as, const char* text, std::size_t length);
// Flex cannot go on (no memory for its state or a long token): the pass is abandoned.
[[noreturn]] void scannerFailed(Assembler& as);
