// The assembler's state for one process, and the driver services that statements use.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "symbols.h"
#include "token_cache.h"

inline constexpr std::int32_t kImageSize = 32768;
inline constexpr int kMaxListLength = 256;
inline constexpr long kLogCap = 16L * 1024 * 1024;  // bytes of "asm.log" per run

struct Assembler {
  std::uint8_t image[kImageSize] = {};  // never cleared between calls
  std::int32_t location = 0;            // where the next byte goes
  bool finalPass = false;
  const char* path = nullptr;           // the caller's source path, used as is in messages
  std::int32_t line = 0;               // set to 1 where each pass starts
  int errorCount = 0;
  std::FILE* log = nullptr;             // "asm.log"
  long logBytes = 0;                    // written to it in this run
  bool logCut = false;                  // full: nothing more is written in this run
  std::FILE* source = nullptr;          // the open source file, during a call
  bool readFailed = false;              // the source could not be read to its end
  bool outOfMemory = false;             // no room for a symbol: the call fails
  std::jmp_buf* scannerFailure = nullptr;  // where the scanner goes when it cannot go on
  void* scanner = nullptr;              // flex's state while a pass scans the source
  TokenCache tokens;                    // pass 1's tokens for the final pass
  AssemblySymbolTable symbols;

  // The value list of the DB or DW statement being read.
  std::int32_t list[kMaxListLength] = {};
  int listCount = 0;
  const char* stringText = nullptr;     // the last string token's text
  std::size_t stringLength = 0;
  char* stringCopy = nullptr;           // where a scanned string's text is kept, during a call
  std::size_t stringCapacity = 0;
  std::uint8_t staging[kImageSize] = {}; // a preload file, read whole before it is stored
};

// Load and unload: "asm.log" emptied, and closed again with the symbols released.
void openLogTruncated(Assembler& as);
void closeLog(Assembler& as);
void unloadAssembler(Assembler& as);
// One line of "asm.log", flushed at once; at kLogCap the log is cut with a last line saying so.
void logLine(Assembler& as, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The whole call: both passes, the copy into `buffer`, the result.
int runAssembly(Assembler& as, unsigned char* buffer, const char* path);

void emitbytes(Assembler& as, const std::uint8_t* bytes, int n);
void emitwords(Assembler& as, const std::int32_t* values, int n);
std::int32_t getlocation(const Assembler& as);
void setlocation(Assembler& as, std::int32_t value);
void preloadimage(Assembler& as, const char* path, std::size_t length);
std::uint8_t branchoffset(Assembler& as, int n, std::int32_t target);

// Value lists of DB and DW, and the statements that complete with their line end.
void startList(Assembler& as, std::int32_t value);
void appendList(Assembler& as, std::int32_t value);
void emitListBytes(Assembler& as);
void emitListWords(Assembler& as);
void emitVcall(Assembler& as, std::int32_t number);

// Message channels.
void reporterror(Assembler& as, const char* format, ...) __attribute__((format(printf, 2, 3)));
void reportsyntax(Assembler& as, const char* message);
void reportwarning(Assembler& as, const char* format, ...) __attribute__((format(printf, 2, 3)));
