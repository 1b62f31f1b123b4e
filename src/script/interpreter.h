// The engine's inner parts as the host, the natives and the tests reach them: the lexer, the
// symbol operations, blocks, statements, expressions and calls.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/script_engine.h"

// --- Lexer (lexer.cpp) ---------------------------------------------------------------------

// Splits `length` bytes of `text` into the buffer's slots; the token count. Tokens over 31
// characters are cut to 31. When more than kMaxTokens tokens would arise the lexer stops
// there and sets *overflowed.
std::int32_t tokenize(const char* text, std::int32_t length, TokenBuffer& buffer,
                      bool* overflowed = nullptr);
// Rewrites "tokens.log": every token of the run, one per line.
void writeTokensLog(const TokenBuffer& buffer, std::int32_t count);

// --- Symbols (symbol_table.cpp) ------------------------------------------------------------

// The hash of a name with its letters folded to lower case, as the token buffer keeps it.
std::uint32_t nameHash(const char* name, std::size_t length);
// Empties the table.
void clearSymbols(SymbolTable& table);
// The first entry of `name`, or -1. `hash` is nameHash of the name.
std::int32_t lookupSymbol(const SymbolTable& table, const char* name, std::size_t length,
                          std::uint32_t hash);
// The first entry named by token `position`, or -1; a found entry is kept beside the token.
std::int32_t lookupToken(ScriptEngine& engine, std::int32_t position);
// The existing entry of that name (kind unchanged), or a new variable of `kind`; -1 with the
// line "Error: Failed to create variable: " when the table is full.
std::int32_t createVariable(ScriptEngine& engine, const char* name, SymbolKind kind);
// Always a new entry (several functions may share a name); -1 with the line
// "Error: Failed to create function: " when the table is full.
std::int32_t appendFunction(ScriptEngine& engine, const char* name, SymbolKind kind,
                            std::int32_t definition, NativeFn native);
// Reads the symbol named by token `position` as a primary: its value, setting `stringFlag`
// for a string variable; an unknown name logs "Error: Unknown variable: " and reads 0.
double readName(ScriptEngine& engine, std::int32_t position, bool& stringFlag);
// The same, answered in place when the token already keeps its entry (the rounds of a loop).
inline double readKnownName(ScriptEngine& engine, std::int32_t position, bool& stringFlag) {
  const std::int32_t cached = engine.tokens.symbol[position];
  if (cached < 0) return readName(engine, position, stringFlag);
  const ScriptSymbol& symbol = engine.symbols.entries[cached];
  if (symbol.kind == SymbolKind::StringVariable) stringFlag = true;
  return symbol.value;
}
// Keeps a token that named no symbol as a guard of the chain being compiled.
void noteGuard(ScriptEngine& engine, std::int32_t position);
// Assignment to the symbol named by token `target`, creating a number variable when needed.
void assignToToken(ScriptEngine& engine, std::int32_t target, double value, bool stringFlag);

// --- Text references (host.cpp) -------------------------------------------------------------

double tokenTextReference(std::int32_t position);
double symbolTextReference(std::int32_t symbol);

// --- Blocks, statements, expressions (compiled_blocks.cpp, statements.cpp, evaluator.cpp) --

// Runs the block that starts at `first` in the frame at the current depth; the frame's result.
// Beyond 8 running blocks: the scope message box, nothing runs, 0.
double runBlock(ScriptEngine& engine, std::int32_t first, std::int32_t bound, bool& stringFlag);
// Executes tokens first..last (last is the ";" or "}" that ends it); the statement's value.
double executeStatement(ScriptEngine& engine, std::int32_t first, std::int32_t last,
                        double previous, bool& stringFlag);
// The statement table for a statement that has cleared its flag and paid its steps.
double statementTable(ScriptEngine& engine, std::int32_t first, std::int32_t last,
                      double previous, bool& stringFlag);
// The statements of a block from `first` to `end`, walked from the tokens in the frame the
// block has raised (runBlock runs a block's compiled list instead where it has one).
void walkBlock(ScriptEngine& engine, std::int32_t first, std::int32_t end, bool& stringFlag);
// The brace walk of a block from `start` to the next statement: true with `last` at its ";"
// or "}", false with `last` where the block (or `end`) ends first.
bool nextBlockStatement(ScriptEngine& engine, std::int32_t start, std::int32_t end,
                        std::int32_t& last);

struct Evaluation {
  double value;
  std::int32_t end;  // position of the token at which evaluation stopped
};
// Evaluates from `first` to its terminator. A dry evaluation walks the same way without any
// effect (the rest that "&&" and "||" skip). What runs often runs from its compiled chain.
inline Evaluation evaluate(ScriptEngine& engine, std::int32_t first, bool& stringFlag, bool dry = false);
// evaluate where the evaluation has no chain yet (or a dry walk).
Evaluation evaluateOnce(ScriptEngine& engine, std::int32_t first, bool& stringFlag, bool dry);
// The same, walking the tokens (no chain), as one level of nesting.
Evaluation interpretEvaluation(ScriptEngine& engine, std::int32_t first, bool& stringFlag,
                               bool dry);
// The walk of the level that started at `first`, taken up at `pos` with `current` (no level of
// nesting added): where a chain finds that a choice of its walk has changed.
Evaluation evaluateFrom(ScriptEngine& engine, std::int32_t first, std::int32_t pos, double current,
                        bool& stringFlag, bool dry);

inline bool truth(double value) { return value != 0 && value == value; }
inline bool isTerminator(TokenKind kind) {
  return kind == TokenKind::Semicolon || kind == TokenKind::Comma ||
         kind == TokenKind::RightBrace || kind == TokenKind::RightParen;
}

// --- Compiled chains (chain_compiler.cpp, chain_runner.cpp) -------------------------------

// The lookup of a token whose entry decides the walk's shape ("(" a call or a grouping, "++"
// prefix or postfix); while a chain is compiled, a token found unknown is kept as its guard.
inline std::int32_t decisionLookup(ScriptEngine& engine, std::int32_t position) {
  const std::int32_t index = lookupToken(engine, position);
  if (index < 0 && engine.chains.compiling) noteGuard(engine, position);
  return index;
}
// Empties the store and the compiled blocks (with the tokens).
void clearChains(ScriptEngine& engine);
// Compiles the evaluation that starts at `first`; its chain, or -1 when the store is full.
std::int32_t compileChain(ScriptEngine& engine, std::int32_t first);
// Runs chain `index` as evaluate does.
Evaluation runChain(ScriptEngine& engine, std::int32_t index, bool& stringFlag);
// A chain that is one lone call ("f(...)"), valid at the present symbol count, at a nesting
// where its depth fits.
Evaluation runLoneCall(ScriptEngine& engine, const Chain& chain, bool& stringFlag);
// Its dry walk: where it stops.
Evaluation dryChainWalk(ScriptEngine& engine, std::int32_t index, bool& stringFlag);


// --- Calls (calls.cpp) ---------------------------------------------------------------------

struct CallOutcome {
  double value;
  std::int32_t end;  // the call's ")" when `closed`, else where its argument list broke off
  bool closed;
};
// The call expression whose "(" is at `paren` (the name is the token before it).
CallOutcome callExpression(ScriptEngine& engine, std::int32_t paren, bool dry);
// The same for a compiled Call step: its arguments where the compile found them, the walk
// taken up where one stops elsewhere.
CallOutcome callCompiled(ScriptEngine& engine, const ChainStep& call);
// The argument walk of a call from `pos` (its first argument's token, or the "," or ")" after
// one), passing each into `block` (none: dry); the token where it ended. `record` keeps each
// argument's start and end (the compile's walk).
std::int32_t walkArguments(ScriptEngine& engine, ArgumentBlock* block, std::int32_t pos, bool dry,
                           ChainStore* record);
// Calls every entry of `name` with the texts of `arguments` (none: the host's hook call).
double callByName(ScriptEngine& engine, const char* name, std::size_t length,
                  ArgumentBlock* arguments);
// Calls entry `first` and every later entry of its name (none when first is -1).
double callEntries(ScriptEngine& engine, std::int32_t first, ArgumentBlock* arguments);

// The engine's own native, registered by loadStartupScripts with the engine as its context.
double nativeLoadScript(void* engine, const NativeArgs& args);
// The host's box for the engine's own errors, when it has one.
void showErrorBox(ScriptEngine& engine, const char* text);

// Messages the engine writes to "script.log" or shows; quoted once here.
inline constexpr const char* kScopeMessage = "Error: cannot create more scopes";
inline constexpr const char* kUnknownVariable = "Error: Unknown variable: ";
inline constexpr const char* kCreatingVariable = "Warning: Variable not found.  Creating: ";
inline constexpr const char* kFailedVariable = "Error: Failed to create variable: ";
inline constexpr const char* kFailedFunction = "Error: Failed to create function: ";
inline constexpr const char* kRemainderByZero = "Error: remainder by zero, the result is 0";
inline constexpr const char* kTooManyTokens =
    "Error: more than 65536 tokens, the scripts are cut after token 65536";
inline constexpr const char* kNestedTooDeeply = "Error: expression nested too deeply, cut at: ";
inline constexpr const char* kCallsTooDeep = "Error: too many calls in progress, not called: ";
inline constexpr int kMaxEvaluationNesting = 4096;
inline constexpr int kWhileRounds = 4096;  // rounds a while loop's body runs at most
// The end of a host call that spent its step budget: the call, the script function it was in.
inline constexpr const char* kStoppedMessage =
    "Error: stopped %s: it ran more than %lld steps (statements and calls) in one go";
inline constexpr const char* kStoppedInMessage =
    "Error: stopped %s (in %s): it ran more than %lld steps (statements and calls) in one go";
// A box shown again within one host call: how often, then "caption: text".
inline constexpr const char* kRepeatedBox = "Message box repeated %s times, not shown again: %s";
inline constexpr const char* kLogCutLine = "The log was cut here: it reached 16 MB in this run";

// A plain chain (Chain::plain) at a nesting where its depth fits.
Evaluation runPlainChain(ScriptEngine& engine, const Chain& chain, bool& stringFlag);

inline Evaluation evaluate(ScriptEngine& engine, std::int32_t first, bool& stringFlag, bool dry) {
  if (!dry && first >= 0 && first < engine.tokenCount && !engine.chains.compiling) {
    const std::int32_t entry = engine.tokens.chain[first];
    if (entry > 0) {
      // A plain chain is at most kChainLevels deep: below that nesting its depth fits.
      if (entry > kPlainChainMark && engine.evaluationNesting <= kMaxEvaluationNesting - kChainLevels)
        return runPlainChain(engine, engine.chains.chains[chainOfEntry(entry)], stringFlag);
      return runChain(engine, chainOfEntry(entry), stringFlag);
    }
  }
  return evaluateOnce(engine, first, stringFlag, dry);
}
