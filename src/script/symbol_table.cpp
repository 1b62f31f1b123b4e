// The symbol table: variables, script functions and natives in one name space, first match
// wins; a hash index of folded names keeps lookups off a scan of the table.
#include <cstring>

#include "script/interpreter.h"

namespace {

// Stores symbols in an append-only array and finds them through open-addressed buckets, each
// holding the first entry of one folded name. Later entries of that name hang off the first in a
// linked list, so a lookup still gives the oldest. Reads and assignments by token go through an
// index cached beside the token, which stays right because entries are never moved. clearSymbols
// must run before the first lookup or append, since -1 is what marks a bucket free.
constexpr std::uint32_t kBucketMask = kSymbolBuckets - 1;
static_assert((kSymbolBuckets & kBucketMask) == 0 && kSymbolBuckets > kMaxSymbols);

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const char* entry, const char* name, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (entry[i] == '\0' || fold(entry[i]) != fold(name[i])) return false;
  // The entry must end here too, or "ab" would match an entry "abc".
  return entry[length] == '\0';
}

void copyName(char* to, const char* name) {
  std::size_t n = std::strlen(name);
  if (n > kSymbolTextSize - 1) n = kSymbolTextSize - 1;
  std::memcpy(to, name, n);
  to[n] = '\0';
}

// Callers check for a full table first; nothing here does. With entries 5, 9 and 12 of one name,
// the bucket holds 5, the links run 5 to 9 to 12, and lastSameName[5] is 12, so appending needs no
// walk along the list.
std::int32_t appendEntry(SymbolTable& table, const char* name, SymbolKind kind) {
  std::int32_t index = table.count++;
  ScriptSymbol& symbol = table.entries[index];
  copyName(symbol.name, name);
  symbol.kind = kind;
  symbol.value = 0;
  symbol.text[0] = '\0';
  symbol.definition = -1;
  symbol.native = nullptr;
  symbol.nextSameName = -1;

  // Measured on the stored copy: a name cut to 31 characters is hashed and indexed in its cut
  // form.
  std::size_t length = std::strlen(symbol.name);
  std::uint32_t hash = nameHash(symbol.name, length);
  symbol.hash = hash;
  std::int32_t first = lookupSymbol(table, symbol.name, length, hash);
  if (first >= 0) {
    table.entries[table.lastSameName[first]].nextSameName = static_cast<std::int16_t>(index);
    table.lastSameName[first] = static_cast<std::int16_t>(index);
    return index;
  }
  // A new name takes the next free bucket, wrapping from 2047 to 0. There are more buckets than
  // entries, so one is always free.
  std::uint32_t bucket = hash & kBucketMask;
  while (table.buckets[bucket] >= 0) bucket = (bucket + 1) & kBucketMask;
  table.buckets[bucket] = static_cast<std::int16_t>(index);
  table.lastSameName[index] = static_cast<std::int16_t>(index);
  return index;
}

}  // namespace

// FNV-1a over the folded characters: names differing only in ASCII case must hash alike, or the
// index would miss them.
std::uint32_t nameHash(const char* name, std::size_t length) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(fold(name[i]));
    hash *= 16777619u;
  }
  return hash;
}

void clearSymbols(SymbolTable& table) {
  table.count = 0;
  for (std::int16_t& bucket : table.buckets) bucket = -1;
}

std::int32_t lookupSymbol(const SymbolTable& table, const char* name, std::size_t length,
                          std::uint32_t hash) {
  // This also keeps sameName's read of entry[length] inside the name array.
  if (length >= kSymbolTextSize) return -1;  // no entry has so long a name
  for (std::uint32_t bucket = hash & kBucketMask;; bucket = (bucket + 1) & kBucketMask) {
    std::int32_t index = table.buckets[bucket];
    if (index < 0) return -1;
    const ScriptSymbol& entry = table.entries[index];
    // The hash comparison skips most text comparisons; the name still decides, as different names
    // can share a hash.
    if (entry.hash == hash && sameName(entry.name, name, length)) return index;
  }
}

std::int32_t lookupToken(ScriptEngine& engine, std::int32_t position) {
  if (position < 0 || position >= engine.tokenCount) return -1;
  TokenBuffer& tokens = engine.tokens;
  std::int32_t cached = tokens.symbol[position];
  if (cached >= 0) return cached;
  std::int32_t index = lookupSymbol(engine.symbols, tokens.slots[position].text,
                                    tokens.length[position], tokens.hash[position]);
  // A miss stores -1, which the test above does not accept as cached, so a name created later is
  // found on the next use.
  tokens.symbol[position] = static_cast<std::int16_t>(index);
  return index;
}

std::int32_t createVariable(ScriptEngine& engine, const char* name, SymbolKind kind) {
  std::size_t length = std::strlen(name);
  std::int32_t existing = lookupSymbol(engine.symbols, name, length, nameHash(name, length));
  // An existing entry is returned untouched, whatever its kind: declaring a name again resets
  // neither value nor kind.
  if (existing >= 0) return existing;
  if (engine.symbols.count == kMaxSymbols) {
    scriptLog(engine, kFailedVariable, name);
    return -1;
  }
  return appendEntry(engine.symbols, name, kind);
}

std::int32_t appendFunction(ScriptEngine& engine, const char* name, SymbolKind kind,
                            std::int32_t definition, NativeFn native) {
  if (engine.symbols.count == kMaxSymbols) {
    scriptLog(engine, kFailedFunction, name);
    return -1;
  }
  // No search for the name first, unlike createVariable: a repeated definition becomes another
  // entry in the name's list.
  std::int32_t index = appendEntry(engine.symbols, name, kind);
  engine.symbols.entries[index].definition = definition;
  engine.symbols.entries[index].native = native;
  return index;
}

double readName(ScriptEngine& engine, std::int32_t position, bool& stringFlag) {
  std::int32_t index = lookupToken(engine, position);
  if (index < 0) {
    scriptLog(engine, kUnknownVariable, engine.tokens.slots[position].text);
    return 0;
  }
  const ScriptSymbol& symbol = engine.symbols.entries[index];
  if (symbol.kind == SymbolKind::StringVariable) stringFlag = true;
  return symbol.value;
}

void assignToToken(ScriptEngine& engine, std::int32_t target, double value, bool stringFlag) {
  if (target < 0 || target >= engine.tokenCount) return;  // "=" opens the scripts: no target
  std::int32_t index = lookupToken(engine, target);
  if (index < 0) {
    const char* name = engine.tokens.slots[target].text;
    scriptLog(engine, kCreatingVariable, name);
    if (engine.symbols.count == kMaxSymbols) {
      scriptLog(engine, kFailedVariable, name);
      return;
    }
    // It starts as a number variable so that the kind change below can still apply to it.
    index = appendEntry(engine.symbols, name, SymbolKind::NumberVariable);
  }
  // The kind changes one way only: a string variable given a number stays a string variable.
  ScriptSymbol& symbol = engine.symbols.entries[index];
  // Functions keep their kind so that an assignment to a function's name cannot unmake it.
  if (stringFlag && symbol.kind == SymbolKind::NumberVariable) symbol.kind = SymbolKind::StringVariable;
  symbol.value = value;
  symbol.text[0] = '\0';
}

const ScriptSymbol* findSymbol(const ScriptEngine& engine, std::string_view name) {
  std::int32_t index =
      lookupSymbol(engine.symbols, name.data(), name.size(), nameHash(name.data(), name.size()));
  return index < 0 ? nullptr : &engine.symbols.entries[index];
}
