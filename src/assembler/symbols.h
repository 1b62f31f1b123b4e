// The assembler's symbol table: case-sensitive, fed by the host's script variables.
#pragma once

#include <cstddef>
#include <cstdint>

struct Assembler;

// One node per name, never moved or freed before unload, so token values may point at it.
struct AssemblySymbol {
  AssemblySymbol* next;  // same bucket
  const char* name;      // the library's own copy, NUL-terminated, stored after the node
  std::uint32_t length;
  std::uint32_t hash;
  std::int32_t value;
  bool defined;
};

// Names hashed byte for byte; the buckets double as the table grows, the nodes stay put.
struct AssemblySymbolTable {
  AssemblySymbol** buckets = nullptr;
  std::uint32_t bucketCount = 0;  // a power of two, or 0 before the first symbol
  std::uint32_t count = 0;
};

// The symbol of `name`, created if missing, its value refreshed from the host's variable;
// nullptr when there is no memory for a new one. `name` must be NUL-terminated (the host is
// asked with it).
AssemblySymbol* lookupsymbol(Assembler& as, const char* name, std::size_t length);
// The value of the host's variable of the symbol's name, if it has one.
void refreshsymbol(AssemblySymbol& symbol);
void definesymbol(AssemblySymbol& symbol, std::int32_t value);
std::int32_t readsymbol(Assembler& as, const AssemblySymbol& symbol);
// Unload: every symbol released.
void releaseSymbols(AssemblySymbolTable& table);

// A host value as a symbol value: truncated toward zero to 64 bits, low 32 bits kept.
std::int32_t hostValueToSymbol(double value);

// The microcontroller's register names, defined at the start of every call. False when
// there was no memory for one of them.
bool predefineregisters(Assembler& as);
