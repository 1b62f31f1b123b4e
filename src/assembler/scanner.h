// The scanner over the driver's source text, one instance per pass.
#pragma once

struct Assembler;

// A fresh scanner at the first character of as.text; nullptr when it cannot be made.
void* startScanner(Assembler& as);
void stopScanner(void* scanner);

// Flex cannot go on (no memory for its state): the pass is abandoned.
[[noreturn]] void scannerFailed(Assembler& as);
