// Calls: argument texts, running every function of a name, parameter binding.
#include <cstring>

#include "script/argument_readings.h"
#include "script/host_call.h"
#include "script/interpreter.h"

namespace {

constexpr int kParameterScanSteps = 100;
const char kEmpty[] = "";

void copyText(char* to, std::size_t capacity, const char* from) {
  std::size_t n = std::strlen(from);
  if (n > capacity - 1) n = capacity - 1;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// A flagged argument passes the text its value designates (none: the empty text); any other
// passes its "%g" text.
void argumentText(const ScriptEngine& engine, char* slot, double value, bool stringFlag) {
  if (stringFlag) {
    const char* text = referencedText(engine, value);
    copyText(slot, kArgumentTextSize, text ? text : kEmpty);
  } else {
    formatNumber(value, slot, kArgumentTextSize);
  }
}

const char* slotText(const ArgumentBlock* arguments, int slot) {
  return arguments && slot < arguments->count ? arguments->text[slot] : kEmpty;
}

void bindParameter(ScriptEngine& engine, std::int32_t namePosition, bool isString,
                   const char* text) {
  if (namePosition >= engine.tokenCount) return;
  // An existing entry is reused unchanged, so the token's cached entry is the one.
  std::int32_t index = lookupToken(engine, namePosition);
  if (index < 0)
    index = createVariable(engine, engine.tokens.slots[namePosition].text,
                           isString ? SymbolKind::StringVariable : SymbolKind::NumberVariable);
  if (index < 0) return;
  ScriptSymbol& symbol = engine.symbols.entries[index];
  if (isString) {
    copyText(symbol.text, kSymbolTextSize, text);
    symbol.value = symbolTextReference(index);
  } else {
    symbol.value = decimalReading(text);
  }
}

double callScriptFunction(ScriptEngine& engine, std::int32_t index, const ArgumentBlock* arguments) {
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t count = engine.tokenCount;
  std::int32_t pos = engine.symbols.entries[index].definition + 3;  // after type, name, "("
  int slot = 0;
  for (int step = 0; step < kParameterScanSteps && pos < count && kind[pos] != TokenKind::LeftBrace;
       ++step) {
    if (kind[pos] == TokenKind::KwNum || kind[pos] == TokenKind::KwString) {
      bindParameter(engine, pos + 1, kind[pos] == TokenKind::KwString, slotText(arguments, slot));
      ++slot;
      pos += 3;
    } else {
      ++pos;
    }
  }
  if (pos >= count || kind[pos] != TokenKind::LeftBrace) return 0;  // no body to run
  bool stringFlag = false;
  const std::int32_t outer = engine.runningFunction;
  engine.runningFunction = index;
  double value = runBlock(engine, pos + 1, count, stringFlag);
  engine.runningFunction = outer;
  return value;
}

}  // namespace

CallOutcome callExpression(ScriptEngine& engine, std::int32_t paren, bool dry) {
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t count = engine.tokenCount;
  const char* name = engine.tokens.slots[paren - 1].text;

  ArgumentBlock* block = nullptr;
  if (!dry) {
    if (engine.argumentDepth == kArgumentBlockStack) {
      scriptLog(engine, kCallsTooDeep, name);
      dry = true;  // walk the arguments to find the call's end, call nothing
    } else {
      block = &engine.argumentBlocks[engine.argumentDepth++];
      block->count = 0;
    }
  }

  std::int32_t pos = paren + 1;
  while (pos < count && kind[pos] != TokenKind::RightParen) {
    if (kind[pos] == TokenKind::Comma || kind[pos] == TokenKind::LeftParen) {
      ++pos;
      continue;
    }
    bool argumentFlag = false;
    Evaluation argument = evaluate(engine, pos, argumentFlag, dry);
    if (block && block->count < kMaxArguments)  // arguments past 64 are evaluated, not passed
      argumentText(engine, block->text[block->count++], argument.value, argumentFlag);
    pos = argument.end;
    // Only "," and ")" continue an argument list; anything else ends the call here.
    if (pos >= count || (kind[pos] != TokenKind::Comma && kind[pos] != TokenKind::RightParen)) break;
  }
  const bool closed = pos < count && kind[pos] == TokenKind::RightParen;

  double result = 0;
  if (block) {
    if (engine.sourceLength > 0) result = callEntries(engine, lookupToken(engine, paren - 1), block);
    --engine.argumentDepth;
    engine.frames[engine.depth > 0 ? engine.depth - 1 : 0].result = result;
  }
  return {result, pos, closed};
}

double callByName(ScriptEngine& engine, const char* name, std::size_t length,
                  const ArgumentBlock* arguments) {
  if (engine.sourceLength == 0) return 0;
  return callEntries(engine, lookupSymbol(engine.symbols, name, length, nameHash(name, length)),
                     arguments);
}

double callEntries(ScriptEngine& engine, std::int32_t index, const ArgumentBlock* arguments) {
  double result = 0;
  // A call being stopped calls nothing more, natives included.
  for (; index >= 0 && !stopping(engine); index = engine.symbols.entries[index].nextSameName) {
    const ScriptSymbol& symbol = engine.symbols.entries[index];
    const bool code = symbol.kind == SymbolKind::Native || symbol.kind == SymbolKind::ScriptFunction;
    // Each call pays one step like a statement, so that calls refused at the nesting limit or
    // of empty bodies cannot pile up without end inside one statement.
    if (code && !spendStep(engine)) break;
    if (symbol.kind == SymbolKind::Native) {
      if (!engine.host.context) continue;
      NativeArgs args;
      for (int k = 0; k < 8; ++k) args.text[k] = slotText(arguments, k);
      result = symbol.native(symbol.nativeContext, args);
    } else if (symbol.kind == SymbolKind::ScriptFunction) {
      result = callScriptFunction(engine, index, arguments);
    }
    // variables of the name have no code: passed over
  }
  return result;
}
