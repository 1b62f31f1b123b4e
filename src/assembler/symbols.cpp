// Symbol table: lookups refresh from the host's script variables on every use.
#include "symbols.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assembler.h"
#include "zendrik.h"

namespace {

// Must be a power of two, since buckets are chosen by masking the hash with the count less one.
constexpr std::uint32_t kFirstBucketCount = 512;

std::uint32_t nameHash(const char* name, std::size_t length) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i)
    hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return hash;
}

AssemblySymbol* find(const AssemblySymbolTable& table, const char* name, std::size_t length,
                     std::uint32_t hash) {
  // Before the first insertion there is no bucket array to read.
  if (table.bucketCount == 0) return nullptr;
  // The stored hash and length are compared first, so memcmp runs only on names of equal length
  // and cannot read past the shorter one.
  for (AssemblySymbol* s = table.buckets[hash & (table.bucketCount - 1)]; s; s = s->next)
    if (s->hash == hash && s->length == length && std::memcmp(s->name, name, length) == 0) return s;
  return nullptr;
}

// Twice the buckets once there are as many symbols as buckets. Without memory for a larger
// array the old one stays: lookups only get slower.
bool makeRoom(AssemblySymbolTable& table) {
  // With 512 buckets, the 513th symbol is the one that makes the table grow to 1024.
  if (table.count < table.bucketCount) return true;
  std::uint32_t grown = table.bucketCount ? table.bucketCount * 2 : kFirstBucketCount;
  auto** buckets = static_cast<AssemblySymbol**>(std::calloc(grown, sizeof(AssemblySymbol*)));
  // Only the very first allocation can fail the insertion, as there is no old array to fall back
  // on.
  if (!buckets) return table.bucketCount != 0;
  for (std::uint32_t b = 0; b < table.bucketCount; ++b) {
    for (AssemblySymbol* s = table.buckets[b]; s;) {
      // Saved first, because relinking overwrites s->next.
      AssemblySymbol* next = s->next;
      // The nodes are relinked by their stored hash, not copied, so pointers to symbols held
      // elsewhere stay valid.
      AssemblySymbol*& head = buckets[s->hash & (grown - 1)];
      s->next = head;
      head = s;
      s = next;
    }
  }
  std::free(table.buckets);
  table.buckets = buckets;
  table.bucketCount = grown;
  return true;
}

AssemblySymbol* insert(AssemblySymbolTable& table, const char* name, std::size_t length,
                       std::uint32_t hash) {
  // Keeps the length within its 32-bit field and the allocation size below from overflowing.
  if (length > UINT32_MAX - sizeof(AssemblySymbol) - 1 || !makeRoom(table)) return nullptr;
  auto* symbol = static_cast<AssemblySymbol*>(std::malloc(sizeof(AssemblySymbol) + length + 1));
  if (!symbol) return nullptr;
  // Name and node share one allocation, so a single free releases both.
  char* copy = reinterpret_cast<char*>(symbol + 1);
  std::memcpy(copy, name, length);
  copy[length] = '\0';
  // Taken only after makeRoom, which may have replaced the bucket array.
  AssemblySymbol*& head = table.buckets[hash & (table.bucketCount - 1)];
  *symbol = AssemblySymbol{head, copy, static_cast<std::uint32_t>(length), hash, 0, false};
  head = symbol;
  ++table.count;
  return symbol;
}

}  // namespace

std::int32_t hostValueToSymbol(double value) {
  // At or beyond 2^63 in size (and NaN) the 64-bit conversion has no value: 0.
  if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
  // Each step is defined for negative and large values: -1.5 becomes -1, and 3000000000 wraps to
  // -1294967296.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

AssemblySymbol* lookupsymbol(Assembler& as, const char* name, std::size_t length) {
  const std::uint32_t hash = nameHash(name, length);
  unsigned char found = 0;
  AssemblySymbol* symbol = find(as.symbols, name, length, hash);
  if (!symbol) {
    // A new symbol starts at 0 and undefined; a host variable changes only the value.
    double host = getvariable(name, &found);
    symbol = insert(as.symbols, name, length, hash);
    if (symbol && found) symbol->value = hostValueToSymbol(host);
    return symbol;
  }
  refreshsymbol(*symbol);
  return symbol;
}

// Without a host variable the old value stays. The defined flag is untouched either way, so a
// value from the host does not count as a definition in readsymbol.
void refreshsymbol(AssemblySymbol& symbol) {
  unsigned char found = 0;
  double host = getvariable(symbol.name, &found);
  if (found) symbol.value = hostValueToSymbol(host);
}

void definesymbol(AssemblySymbol& symbol, std::int32_t value) {
  symbol.value = value;
  symbol.defined = true;
}

std::int32_t readsymbol(Assembler& as, const AssemblySymbol& symbol) {
  // Pass 1 stays silent because a symbol may be used before its definition. The warning does not
  // stop the read: the current value is still returned.
  if (as.finalPass && !symbol.defined)
    reportwarning(as, "uninitialied symbol %s used here", symbol.name);
  return symbol.value;
}

void releaseSymbols(AssemblySymbolTable& table) {
  for (std::uint32_t b = 0; b < table.bucketCount; ++b) {
    for (AssemblySymbol* s = table.buckets[b]; s;) {
      AssemblySymbol* next = s->next;
      std::free(s);
      s = next;
    }
  }
  std::free(table.buckets);
  // Back to the empty state, so a later lookup would build a new table instead of following freed
  // pointers.
  table = AssemblySymbolTable{};
}
