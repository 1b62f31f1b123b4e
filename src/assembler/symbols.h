// The assembler's symbol table: ordered, case-sensitive, fed by the host's script variables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct Assembler;

struct AssemblySymbol {
  std::string name;
  std::int32_t value = 0;
  bool defined = false;
};

// Byte-wise order; nodes never move, so token values may point at them.
using AssemblySymbolTable = std::map<std::string, AssemblySymbol, std::less<>>;

// The symbol of `name`, created if missing, its value refreshed from the host's variable.
// `name` must be NUL-terminated (the host is asked with it).
AssemblySymbol& lookupsymbol(Assembler& as, const char* name, std::size_t length);
void definesymbol(AssemblySymbol& symbol, std::int32_t value);
std::int32_t readsymbol(Assembler& as, const AssemblySymbol& symbol);

// A host value as a symbol value: truncated toward zero to 64 bits, low 32 bits kept.
std::int32_t hostValueToSymbol(double value);

// The microcontroller's register names, defined at the start of every call.
void predefineregisters(Assembler& as);
