// Symbol table: lookups refresh from the host's script variables on every use.
#include "symbols.h"

#include <cmath>

#include "assembler.h"
#include "zendrik.h"

std::int32_t hostValueToSymbol(double value) {
  // At or beyond 2^63 in size (and NaN) the 64-bit conversion has no value: 0.
  if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

AssemblySymbol& lookupsymbol(Assembler& as, const char* name, std::size_t length) {
  std::string_view key(name, length);
  unsigned char found = 0;
  auto it = as.symbols.find(key);
  if (it == as.symbols.end()) {
    double host = getvariable(name, &found);
    AssemblySymbol symbol;
    symbol.name.assign(key);
    symbol.value = found ? hostValueToSymbol(host) : 0;
    it = as.symbols.emplace(symbol.name, std::move(symbol)).first;
    return it->second;
  }
  double host = getvariable(name, &found);
  if (found) it->second.value = hostValueToSymbol(host);
  return it->second;
}

void definesymbol(AssemblySymbol& symbol, std::int32_t value) {
  symbol.value = value;
  symbol.defined = true;
}

std::int32_t readsymbol(Assembler& as, const AssemblySymbol& symbol) {
  if (as.finalPass && !symbol.defined)
    reportwarning(as, "uninitialied symbol %s used here", symbol.name.c_str());
  return symbol.value;
}
