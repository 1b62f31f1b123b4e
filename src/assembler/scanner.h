// The scanner over the driver's source text, one instance per pass that reads the text.
#pragma once

struct Assembler;
union ZYYSTYPE;

// A fresh scanner at the first character of as.text, in as.scanner; false when it cannot be
// made.
bool startScanner(Assembler& as);
void stopScanner(Assembler& as);
// The next token of the text and its value.
int scanToken(ZYYSTYPE* value, void* scanner);

// Flex cannot go on (no memory for its state): the pass is abandoned.
[[noreturn]] void scannerFailed(Assembler& as);
