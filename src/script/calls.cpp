// Calls: argument texts, running every function of a name, parameter binding.
#include <cstring>

#include "script/argument_readings.h"
#include "script/host_call.h"
#include "script/interpreter.h"
#include "script/plain_chain.h"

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
// passes its number, whose "%g" text is written only when something asks for it.
inline void passArgument(const ScriptEngine& engine, ArgumentBlock* block, double value,
                         bool stringFlag) {
  if (!block) return;  // a dry walk, or calls too deep
  if (stringFlag) {
    const char* text = referencedText(engine, value);
    passText(*block, text ? text : kEmpty);
  } else {
    passNumber(*block, value);
  }
}

void bindParameter(ScriptEngine& engine, std::int32_t namePosition, bool isString,
                   ArgumentBlock* arguments, int slot) {
  if (namePosition >= engine.tokenCount) return;
  // An existing entry is reused unchanged, so the token's cached entry is the one.
  std::int32_t index = engine.tokens.symbol[namePosition];
  if (index < 0) index = lookupToken(engine, namePosition);
  if (index < 0)
    index = createVariable(engine, engine.tokens.slots[namePosition].text,
                           isString ? SymbolKind::StringVariable : SymbolKind::NumberVariable);
  if (index < 0) return;
  ScriptSymbol& symbol = engine.symbols.entries[index];
  if (isString) {
    copyText(symbol.text, kSymbolTextSize, slotText(arguments, slot));
    symbol.value = symbolTextReference(index);
  } else {
    symbol.value = decimalSlot(arguments, slot);
  }
}

[[gnu::noinline]] double callScriptFunction(ScriptEngine& engine, std::int32_t index,
                                          ArgumentBlock* arguments) {
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t count = engine.tokenCount;
  std::int32_t pos = engine.symbols.entries[index].definition + 3;  // after type, name, "("
  int slot = 0;
  for (int step = 0; step < kParameterScanSteps && pos < count && kind[pos] != TokenKind::LeftBrace;
       ++step) {
    if (kind[pos] == TokenKind::KwNum || kind[pos] == TokenKind::KwString) {
      bindParameter(engine, pos + 1, kind[pos] == TokenKind::KwString, arguments, slot);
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

// Entry `index` and every later entry of its name, called in table order.
[[gnu::always_inline]] inline double runEntries(ScriptEngine& engine, std::int32_t index,
                                                ArgumentBlock* arguments) {
  double result = 0;
  const NativeArgs args{arguments};  // the same texts for every native of the name
  // A call being stopped calls nothing more, natives included.
  for (; index >= 0 && !stopping(engine); index = engine.symbols.entries[index].nextSameName) {
    const ScriptSymbol& symbol = engine.symbols.entries[index];
    // Each call pays one step like a statement, so that calls refused at the nesting limit or
    // of empty bodies cannot pile up without end inside one statement.
    if (symbol.kind == SymbolKind::Native) {
      if (!spendStep(engine)) break;
      if (engine.host.context) result = symbol.native(symbol.nativeContext, args);
    } else if (symbol.kind == SymbolKind::ScriptFunction) {
      if (!spendStep(engine)) break;
      result = callScriptFunction(engine, index, arguments);
    }
    // variables of the name have no code: passed over
  }
  return result;
}

}  // namespace

namespace {

// The call's argument block; none (with a "script.log" line, the call walked dry) when 32
// calls are in progress already.
ArgumentBlock* takeArgumentBlock(ScriptEngine& engine, std::int32_t paren, bool& dry) {
  if (dry) return nullptr;
  if (engine.argumentDepth == kArgumentBlockStack) {
    scriptLog(engine, kCallsTooDeep, engine.tokens.slots[paren - 1].text);
    dry = true;  // walk the arguments to find the call's end, call nothing
    return nullptr;
  }
  ArgumentBlock* block = &engine.argumentBlocks[engine.argumentDepth++];
  startArguments(*block);
  return block;
}

// An argument of one token before its "," or ")" (a name, a number, a literal), passed as its
// evaluation would read it, without the evaluation around it. Not where the evaluation stops at
// a "{" after the token (it runs that block first), nor within a level of the nesting limit,
// where the evaluation refuses it.
inline bool passLoneToken(ScriptEngine& engine, ArgumentBlock& block, const ChainArgument& argument) {
  const std::int32_t pos = argument.start;
  if (argument.end != pos + 1 || argument.end >= engine.tokenCount ||
      !isTerminator(engine.tokens.kind[argument.end]) ||
      engine.evaluationNesting >= kMaxEvaluationNesting)
    return false;
  switch (engine.tokens.kind[pos]) {
    case TokenKind::Name: {
      bool flag = false;
      const double value = readKnownName(engine, pos, flag);
      passArgument(engine, &block, value, flag);
      return true;
    }
    case TokenKind::Number:
    case TokenKind::Hex:
      passNumber(block, engine.tokens.number[pos]);
      return true;
    case TokenKind::String:
      passText(block, engine.tokens.slots[pos].text);
      return true;
    default:
      return false;
  }
}

CallOutcome finishCall(ScriptEngine& engine, std::int32_t entry, ArgumentBlock* block,
                       std::int32_t pos) {
  const bool closed = pos < engine.tokenCount && engine.tokens.kind[pos] == TokenKind::RightParen;
  double result = 0;
  if (block) {
    if (engine.sourceLength > 0) result = callEntries(engine, entry, block);
    --engine.argumentDepth;
    engine.frames[engine.depth > 0 ? engine.depth - 1 : 0].result = result;
  }
  return {result, pos, closed};
}

// An argument that stopped elsewhere than when compiled: the walk goes on from there.
[[gnu::noinline]] CallOutcome callFromElsewhere(ScriptEngine& engine, const ChainStep& call,
                                                ArgumentBlock& block, std::int32_t pos) {
  const TokenKind* kind = engine.tokens.kind;
  if (pos < engine.tokenCount && (kind[pos] == TokenKind::Comma || kind[pos] == TokenKind::RightParen))
    pos = walkArguments(engine, &block, pos, false, nullptr);
  return finishCall(engine, call.operandAt, &block, pos);
}

// 32 calls in progress already: the arguments walked dry to find the call's end, nothing called.
[[gnu::noinline]] CallOutcome callWithoutBlock(ScriptEngine& engine, const ChainStep& call) {
  bool dry = false;
  takeArgumentBlock(engine, call.position, dry);
  return finishCall(engine, -1, nullptr, walkArguments(engine, nullptr, call.position + 1, true, nullptr));
}

// After an argument's evaluation from its tokens: its chain taken in once it is quick.
[[gnu::noinline]] void noteQuickArgument(ScriptEngine& engine, ChainArgument& argument) {
  const std::int32_t entry = engine.tokens.chain[argument.start];
  if (entry <= 0) return;  // none yet
  const Chain& chain = engine.chains.chains[chainOfEntry(entry)];
  if (entry > kPlainChainMark && chain.quick && chain.levels <= kQuickLevels) {
    argument.quick = engine.chains.steps + chain.firstStep;
    argument.quickLevels = chain.levels;
  } else {
    argument.quickNever = true;
  }
}

// A compiled call's argument, evaluated as evaluate does it; a quick chain in place.
[[gnu::always_inline]] inline Evaluation evaluateArgument(ScriptEngine& engine,
                                                          ChainArgument& argument, bool& flag) {
  if (argument.quick && engine.evaluationNesting <= kMaxEvaluationNesting - kChainLevels)
    return quickChainInPlace(engine, argument.quick, argument.quickLevels, flag);
  const Evaluation value = evaluate(engine, argument.start, flag);
  if (!argument.quick && !argument.quickNever) noteQuickArgument(engine, argument);
  return value;
}

}  // namespace

std::int32_t walkArguments(ScriptEngine& engine, ArgumentBlock* block, std::int32_t pos, bool dry,
                           ChainStore* record) {
  const TokenKind* kind = engine.tokens.kind;
  const std::int32_t count = engine.tokenCount;
  while (pos < count && kind[pos] != TokenKind::RightParen) {
    if (kind[pos] == TokenKind::Comma || kind[pos] == TokenKind::LeftParen) {
      ++pos;
      continue;
    }
    bool argumentFlag = false;
    Evaluation argument = evaluate(engine, pos, argumentFlag, dry);
    passArgument(engine, block, argument.value, argumentFlag);
    if (record && record->argumentCount < kChainArguments)
      record->arguments[record->argumentCount++] = {pos, argument.end, nullptr, 0, false};
    pos = argument.end;
    // Only "," and ")" continue an argument list; anything else ends the call here.
    if (pos >= count || (kind[pos] != TokenKind::Comma && kind[pos] != TokenKind::RightParen)) break;
  }
  return pos;
}

CallOutcome callExpression(ScriptEngine& engine, std::int32_t paren, bool dry) {
  ArgumentBlock* block = takeArgumentBlock(engine, paren, dry);
  const std::int32_t pos = walkArguments(engine, block, paren + 1, dry, nullptr);
  return finishCall(engine, block ? lookupToken(engine, paren - 1) : -1, block, pos);
}

CallOutcome callCompiled(ScriptEngine& engine, const ChainStep& call) {
  if (engine.argumentDepth == kArgumentBlockStack) return callWithoutBlock(engine, call);
  ArgumentBlock& block = engine.argumentBlocks[engine.argumentDepth++];
  startArguments(block);
  ChainArgument* argument = engine.chains.arguments + call.firstArgument;
  for (ChainArgument* const end = argument + call.argumentCount; argument != end; ++argument) {
    if (passLoneToken(engine, block, *argument)) continue;
    bool argumentFlag = false;
    const Evaluation value = evaluateArgument(engine, *argument, argumentFlag);
    passArgument(engine, &block, value.value, argumentFlag);
    if (value.end != argument->end) return callFromElsewhere(engine, call, block, value.end);
  }
  const double result = engine.sourceLength > 0 ? runEntries(engine, call.operandAt, &block) : 0;
  --engine.argumentDepth;
  engine.frames[engine.depth > 0 ? engine.depth - 1 : 0].result = result;
  return {result, call.aux, call.closed};
}

double callByName(ScriptEngine& engine, const char* name, std::size_t length,
                  ArgumentBlock* arguments) {
  if (engine.sourceLength == 0) return 0;
  return callEntries(engine, lookupSymbol(engine.symbols, name, length, nameHash(name, length)),
                     arguments);
}

double callEntries(ScriptEngine& engine, std::int32_t index, ArgumentBlock* arguments) {
  return runEntries(engine, index, arguments);
}
