// The script engine: the one interpreter record (script text, tokens, symbols, block frames)
// and the host API through which the program loads scripts, runs them and calls hooks.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/chain_store.h"
#include "script/native.h"
#include "script/statement_store.h"

inline constexpr int kSourceCapacity = 131072;   // bytes of script text, all files together
inline constexpr int kTokenSlotSize = 32;        // 31 characters plus NUL
inline constexpr int kMaxTokens = 65536;
inline constexpr int kMaxSymbols = 1024;
inline constexpr int kSymbolTextSize = 32;       // names and string-parameter texts: 31 + NUL
inline constexpr int kBlockFrames = 8;           // running blocks at most
inline constexpr int kArgumentBlockStack = 32;   // call expressions in progress at once
inline constexpr int kMaxNativeTexts = 1024;     // host-owned texts that references can designate
inline constexpr int kSymbolBuckets = 2048;      // name index, a power of two above kMaxSymbols
inline constexpr double kReturnMarker = -9001;
// Steps one host call (the start-up run, a hook, a handler) may take: a step per executed
// statement (more for a long one) and per call. Past it the call is stopped. Walking every cell
// of a 32 x 32 map with a native call per cell takes about 5000; the costliest runaway shapes
// reach the budget in about 0.6 s on the development machine (bench_step_budget_bench).
inline constexpr std::int64_t kStepBudget = 10000000;

// "script.log" (like "asm.log") grows to at most this many bytes per run.
inline constexpr std::int64_t kLogCap = 16 * 1024 * 1024;

struct HostCall;

// What the lexer found a token to be; the interpreter switches on this instead of
// comparing characters again on every run of a loop body.
enum class TokenKind : std::uint8_t {
  Name,  // any word that is not one of the others (keywords are names as primaries)
  Number, Hex, String,
  Semicolon, Comma, LeftBrace, RightBrace, LeftParen, RightParen,
  Assign, Equal, Greater, GreaterEqual, Less, LessEqual,
  BitAnd, BitOr, LogicalAnd, LogicalOr,
  Times, Divide, Plus, Minus, ShiftRight, ShiftLeft, Power, Remainder,
  Increment, Decrement,
  PassedOver,  // "*=", "/=", "+=", "-=", "!", "~"
  KwVoid, KwNum, KwString, KwReturn, KwIf, KwElse, KwWhile, KwFor,
};

struct ScriptToken {
  char text[kTokenSlotSize];
};

struct TokenBuffer {
  ScriptToken slots[kMaxTokens];
  // Beside each slot, filled by the lexer: its kind, its length, the hash of its folded text
  // (for the symbol index) and, for Number and Hex tokens, their value.
  TokenKind kind[kMaxTokens];
  std::uint8_t length[kMaxTokens];
  std::uint32_t hash[kMaxTokens];
  double number[kMaxTokens];
  // The first symbol entry the token names once a lookup has found it, -1 before (the lexer
  // empties it). Entries are only ever appended, so the first entry of a name never changes
  // and a found index stays right; a name not found yet is looked up again on every use.
  std::int16_t symbol[kMaxTokens];
  // The statement that starts at the token in a block walk, once a walk has found it: 0 not
  // known yet (the lexer empties it), n > 0 it ends with token n - 1, n < 0 the block ends at
  // token -n - 1 before the statement is complete.
  std::int32_t statementEnd[kMaxTokens];
  // The compiled evaluation that starts at the token: n > 0 chain n - 1; -n < 0 evaluated n
  // times without one (the lexer empties it); kNotCompiled when there was no room for it.
  std::int32_t chain[kMaxTokens];
  // The compiled block that starts at the token, counted as chain is: n > 0 its list begins
  // with statement op n - 1.
  std::int32_t block[kMaxTokens];
};

enum class SymbolKind : std::uint8_t { NumberVariable, StringVariable, ScriptFunction, Native };

struct ScriptSymbol {
  char name[kSymbolTextSize];
  SymbolKind kind;
  double value;                  // a function entry holds 0 unless a script assigned to its name
  char text[kSymbolTextSize];    // a string parameter's text; emptied by every assignment
  std::int32_t definition;       // script function: token position of its type word
  NativeFn native;               // native: its callback
  void* nativeContext;           // native: what its callback receives
  std::int16_t nextSameName;     // next entry of the same name in table order, -1 at the end
  std::uint32_t hash;            // of the folded name, compared before the name itself
};

// Variables, script functions and natives share one table and one name space. Lookups give
// the first entry (in creation order) whose name matches case-insensitively; the buckets map a
// folded name to that first entry so that a lookup never scans the table.
struct SymbolTable {
  ScriptSymbol entries[kMaxSymbols];
  std::int32_t count = 0;
  std::int16_t buckets[kSymbolBuckets];
  std::int16_t lastSameName[kMaxSymbols];  // for a first entry: the last entry of its name
};

struct BlockFrame {
  std::int32_t first = 0;   // position of the block's first token
  std::int32_t bound = 0;   // tokens it may span
  double result = 0;        // never reset: a block that stores none leaves the last one's
};

struct ScriptEngine {
  ScriptHost host;  // the program running the engine; natives receive its context

  char source[kSourceCapacity + 1];  // the SourceBuffer; a NUL follows the text
  std::int32_t sourceLength = 0;

  TokenBuffer tokens;
  std::int32_t tokenCount = 0;  // tokens of the top-level run

  SymbolTable symbols;
  BlockFrame frames[kBlockFrames];
  std::int32_t depth = 0;  // running blocks; 0 whenever no script code runs

  ArgumentBlock argumentBlocks[kArgumentBlockStack];
  std::int32_t argumentDepth = 0;
  std::int32_t evaluationNesting = 0;  // guards the evaluator's recursion
  ChainStore chains;  // emptied with the tokens
  StatementStore statements;  // emptied with the tokens

  const char* nativeTexts[kMaxNativeTexts];
  std::int32_t nativeTextCount = 0;

  int scriptLogFd = -1;  // "script.log", truncated by startScriptEngine
  std::int64_t scriptLogBytes = 0;  // written this run; the log is cut at kLogCap

  // The host call in progress: its steps left (below 0 once it is being stopped), the
  // count each host call starts with, the call itself and the script function running in it.
  std::int64_t stepsLeft = 0;
  std::int64_t stepBudget = kStepBudget;
  HostCall* call = nullptr;
  std::int32_t runningFunction = -1;
};

// --- Life of the engine --------------------------------------------------------------------

// Empties the engine, truncates "script.log" in the current directory and makes this the
// process's engine (the one `getvariable` reads). `host` is what the engine calls out to.
void startScriptEngine(ScriptEngine& engine, const ScriptHost& host);
// Closes "script.log"; `getvariable` then finds no variables.
void finishScriptEngine(ScriptEngine& engine);

// --- The host API -------------------------------------------------------------------------

// Appends a native entry (a second registration of a name adds a second entry). False, with a
// "script.log" line, only when the symbol table is full.
bool registerNative(ScriptEngine& engine, const char* name, NativeFn fn);
// The same with a context of its own for the callback instead of the host's.
bool registerNative(ScriptEngine& engine, const char* name, NativeFn fn, void* context);
// Reads "autoexec.txt" (or `fileName`) into the SourceBuffer, appends the `*.als.*` modules of
// the current directory sorted by name, registers "loadscript". False, doing nothing, when the
// file cannot be opened.
bool loadStartupScripts(ScriptEngine& engine, const char* fileName);
// Appends one file's text after the text already loaded (cut at the SourceBuffer's end).
// False when the file cannot be opened.
bool appendScriptFile(ScriptEngine& engine, const char* fileName);
// Appends text from memory, as appendScriptFile does with a file's bytes.
void appendScriptText(ScriptEngine& engine, const char* text, std::int32_t length);
// Tokenizes the SourceBuffer (rewriting "tokens.log") and runs it once as the top-level block.
// False, doing nothing, while script code is running.
bool runScripts(ScriptEngine& engine);
// The hook call: every function of `name` runs, natives first, then script definitions in load
// order; the last one's value, 0 when there is none or no script text was loaded.
double callByName(ScriptEngine& engine, const char* name);

// --- For natives and other subsystems ------------------------------------------------------

// Writes one line to "script.log", flushed at once. At kLogCap bytes the log is cut: one last
// line says so and nothing more is written in this run.
void scriptLog(ScriptEngine& engine, std::string_view line);
// `prefix` followed by `name`: the form of most "script.log" lines.
void scriptLog(ScriptEngine& engine, std::string_view prefix, std::string_view name);

// A text reference designating `text`, for a native that returns a text it owns ("OpenFile"
// returns one designating ChosenFilePath). The text must live as long as the engine; the
// reference reads its content at the time it is used, so it always shows the text's current
// value. The same pointer always yields the same reference. 0 when kMaxNativeTexts distinct
// texts are already designated (with a "script.log" line).
double nativeTextReference(ScriptEngine& engine, const char* text);
// The text that a value designates (a literal with its quotes, a string parameter's text, a
// native's text), or nullptr when it designates none.
const char* referencedText(const ScriptEngine& engine, double value);

// The first symbol of `name` (case-insensitive), or nullptr. Changes nothing, logs nothing.
const ScriptSymbol* findSymbol(const ScriptEngine& engine, std::string_view name);
