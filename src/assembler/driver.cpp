// The driver: two passes over a source, the services statements emit through, the messages.
#include <sys/stat.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assembler.h"
#include "encoding_tables.h"
#include "expression.h"
#include "grammar.hpp"
#include "scanner.h"

namespace {

// The system's texts, quoted once.
constexpr const char* kLogName = "asm.log";
constexpr const char* kAssembling = "Assembling: ";
constexpr const char* kLogCutLine = "The log was cut here: it reached 16 MB in this run";
constexpr const char* kCodeTooLong = "Code exceeds 32k ROM size!";
constexpr const char* kPreloadFailed = "preload: can't open %s";
constexpr const char* kListTooLong = "expression lists can only be 256 long";
constexpr const char* kInvalidVcal = "invalid VCAL";
constexpr const char* kCannotOpen = "can't open input %s\n";
// The driver's own, for what the language leaves undefined.
constexpr const char* kOriginOutside = "ORG %d lies outside the 32k ROM";
constexpr const char* kDivisionByZero = "division by zero";
constexpr const char* kRemainderByZero = "remainder of a division by zero";
constexpr const char* kCannotRead = "can't read input %s";
constexpr const char* kOutOfMemory = "out of memory";

// A report's message, formatted once for both channels; a preload path may be of any length.
void vreportError(Assembler& as, const char* format, std::va_list args) {
  if (!as.finalPass) return;
  char fixed[256];
  std::va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(fixed, sizeof fixed, format, measure);
  va_end(measure);
  char* message = fixed;
  if (length >= static_cast<int>(sizeof fixed)) {
    char* wide = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (wide) {
      std::vsnprintf(wide, static_cast<std::size_t>(length) + 1, format, args);
      message = wide;
    }
  } else if (length < 0) {
    fixed[0] = '\0';
  }
  ++as.errorCount;
  std::fprintf(stderr, "%s line %d: error: %s\n", as.path, as.line, message);
  logLine(as, "%s line %d: error: %s", as.path, as.line, message);
  if (message != fixed) std::free(message);
}

// The source's size if the system knows it beforehand, else 0: room for pass 1's tokens.
std::size_t sizeHint(std::FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
  return static_cast<std::size_t>(info.st_size);
}

// One pass from the first character of the source. Returns false when it had to stop.
bool runPass(Assembler& as, bool finalPass, std::size_t sourceSize) {
  as.location = 0;
  as.finalPass = finalPass;
  as.line = 1;
  as.listCount = 0;
  const bool scans = startTokens(as, finalPass, sourceSize);
  if (scans && finalPass) std::rewind(as.source);  // pass 1 could not keep all its tokens
  // The scanner only fails for want of memory; the jump crosses no object with a destructor
  // (a parser stack grown beyond its first 200 entries is lost with it).
  std::jmp_buf failure;
  as.scannerFailure = &failure;
  if (setjmp(failure) != 0) {
    as.scannerFailure = nullptr;
    stopScanner(as);
    as.outOfMemory = true;
    return false;
  }
  if (scans && !startScanner(as)) longjmp(failure, 1);
  int parsed = runParser(as);
  as.scannerFailure = nullptr;
  stopScanner(as);
  return parsed == 0 && !as.readFailed && !as.outOfMemory;
}

int assembleSource(Assembler& as, unsigned char* buffer) {
  const std::size_t sourceSize = sizeHint(as.source);
  for (int pass = 1; pass <= 2; ++pass) {
    if (!runPass(as, pass == 2, sourceSize)) {
      // A syntax error was reported by the parser; a read error is reported here, want of
      // memory by the caller.
      if (as.readFailed) {
        as.finalPass = true;
        reporterror(as, kCannotRead, as.path);
      }
      return 0;
    }
  }
  std::memcpy(buffer, as.image, static_cast<std::size_t>(as.location));
  return as.errorCount != 0 ? 0 : as.location;
}

void reportNoMemory(Assembler& as) {
  as.finalPass = true;
  reporterror(as, "%s", kOutOfMemory);
}

}  // namespace

void openLogTruncated(Assembler& as) {
  as.log = std::fopen(kLogName, "w");
  as.logBytes = 0;
  as.logCut = false;
}

void logLine(Assembler& as, const char* format, ...) {
  if (!as.log || as.logCut) return;
  std::va_list args;
  va_start(args, format);
  std::va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  const long cutLine = static_cast<long>(std::strlen(kLogCutLine)) + 1;
  if (length < 0 || as.logBytes + length + 1 + cutLine > kLogCap) {
    va_end(args);
    std::fprintf(as.log, "%s\n", kLogCutLine);
    std::fflush(as.log);
    as.logCut = true;
    return;
  }
  std::vfprintf(as.log, format, args);
  va_end(args);
  std::fputc('\n', as.log);
  std::fflush(as.log);
  as.logBytes += length + 1;
}

void closeLog(Assembler& as) {
  if (as.log) std::fclose(as.log);
  as.log = nullptr;
}

void unloadAssembler(Assembler& as) {
  closeLog(as);
  releaseSymbols(as.symbols);
}

int runAssembly(Assembler& as, unsigned char* buffer, const char* path) {
  closeLog(as);
  if (!buffer || !path) return 0;
  as.errorCount = 0;
  as.log = std::fopen(kLogName, "a");
  logLine(as, "%s%s", kAssembling, path);
  as.path = path;
  as.line = 1;
  as.finalPass = false;
  as.outOfMemory = false;
  if (!predefineregisters(as)) {
    reportNoMemory(as);
    return 0;
  }
  as.source = std::fopen(path, "r");
  if (!as.source) {
    std::printf(kCannotOpen, path);
    std::fflush(stdout);
    return 0;
  }
  as.readFailed = false;
  int result = assembleSource(as, buffer);
  releaseTokens(as.tokens);
  // Only want of memory stops a pass unreported (a symbol, a string, the scanner's state).
  if (as.outOfMemory) {
    reportNoMemory(as);
    result = 0;
  }
  std::fclose(as.source);
  as.source = nullptr;
  std::free(as.stringCopy);
  as.stringCopy = nullptr;
  as.stringCapacity = 0;
  as.stringText = nullptr;
  return result;
}

int readSource(Assembler& as, char* buffer, std::size_t capacity) {
  std::size_t n = std::fread(buffer, 1, capacity, as.source);
  if (n == 0 && std::ferror(as.source)) as.readFailed = true;
  return static_cast<int>(n);
}

bool keepString(Assembler& as, const char* text, std::size_t length) {
  if (length + 1 > as.stringCapacity) {
    std::size_t grown = length + 1 > 256 ? length + 1 : 256;
    auto* copy = static_cast<char*>(std::realloc(as.stringCopy, grown));
    if (!copy) return false;
    as.stringCopy = copy;
    as.stringCapacity = grown;
  }
  std::memcpy(as.stringCopy, text, length);
  as.stringCopy[length] = '\0';
  as.stringText = as.stringCopy;
  as.stringLength = length;
  return true;
}

[[noreturn]] void scannerFailed(Assembler& as) { longjmp(*as.scannerFailure, 1); }

void emitbytes(Assembler& as, const std::uint8_t* bytes, int n) {
  if (as.finalPass) {
    if (as.location + n > kImageSize) {
      reporterror(as, "%s", kCodeTooLong);
      return;
    }
    std::memcpy(as.image + as.location, bytes, static_cast<std::size_t>(n));
  }
  // Pass 1 places labels only; the count may run past the image without harm.
  as.location = wrapAdd(as.location, n);
}

void emitwords(Assembler& as, const std::int32_t* values, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint8_t low = static_cast<std::uint8_t>(values[i]);
    std::uint8_t high = static_cast<std::uint8_t>(values[i] >> 8);
    emitbytes(as, &low, 1);
    emitbytes(as, &high, 1);
  }
}

std::int32_t getlocation(const Assembler& as) { return as.location; }

void setlocation(Assembler& as, std::int32_t value) {
  // Outside 0..32768 the stores and the copy would leave the image: refused, counted.
  if (value < 0 || value > kImageSize) {
    reporterror(as, kOriginOutside, value);
    return;
  }
  as.location = value;
}

void preloadimage(Assembler& as, const char* text, std::size_t length) {
  if (!as.finalPass) return;
  // The name as a C string of its own: in the source it runs on to the closing quote.
  char* path = static_cast<char*>(std::malloc(length + 1));
  if (!path) {
    reporterror(as, "%s", kOutOfMemory);
    return;
  }
  std::memcpy(path, text, length);
  path[length] = '\0';
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    reporterror(as, kPreloadFailed, path);
    std::free(path);
    return;
  }
  // Read whole before storing, so a file that fails midway changes nothing.
  std::size_t n = std::fread(as.staging, 1, sizeof as.staging, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) reporterror(as, kPreloadFailed, path);
  else std::memcpy(as.image, as.staging, n);
  std::free(path);
}

std::uint8_t branchoffset(Assembler& as, int n, std::int32_t target) {
  std::int32_t displacement = wrapSub(target, wrapAdd(as.location, n));
  if (displacement < -128 || displacement > 127)
    reportwarning(as, "jump target %X out of range", static_cast<unsigned>(displacement));
  return static_cast<std::uint8_t>(displacement);
}

void startList(Assembler& as, std::int32_t value) {
  as.list[0] = value;
  as.listCount = 1;
}

void appendList(Assembler& as, std::int32_t value) {
  if (as.listCount <= kMaxListLength - 1) {
    as.list[as.listCount++] = value;
    return;
  }
  reporterror(as, "%s", kListTooLong);
}

void emitListBytes(Assembler& as) {
  std::uint8_t bytes[kMaxListLength];
  for (int i = 0; i < as.listCount; ++i) bytes[i] = static_cast<std::uint8_t>(as.list[i]);
  emitbytes(as, bytes, as.listCount);
  as.listCount = 0;
}

void emitListWords(Assembler& as) {
  emitwords(as, as.list, as.listCount);
  as.listCount = 0;
}

void emitVcall(Assembler& as, std::int32_t number) {
  if (number < 0 || number >= kVcalCount) {
    reporterror(as, "%s", kInvalidVcal);
    return;
  }
  std::uint8_t byte = static_cast<std::uint8_t>(kVcalBase + number);
  emitbytes(as, &byte, 1);
}

std::int32_t divide(Assembler& as, std::int32_t a, std::int32_t b) {
  if (b == 0) {
    reporterror(as, "%s", kDivisionByZero);
    return 0;
  }
  if (b == -1) return wrapSub(0, a);  // the one quotient that overflows wraps
  return a / b;
}

std::int32_t remainder(Assembler& as, std::int32_t a, std::int32_t b) {
  if (b == 0) {
    reporterror(as, "%s", kRemainderByZero);
    return 0;
  }
  if (b == -1) return 0;
  return a % b;
}

void reporterror(Assembler& as, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  vreportError(as, format, args);
  va_end(args);
}

void reportsyntax(Assembler& as, const char* message) {
  ++as.errorCount;
  std::fprintf(stderr, "%s line %d: %s\n", as.path, as.line, message);
  logLine(as, "%s line %d", as.path, as.line);
}

void reportwarning(Assembler&, const char*, ...) {
  // The warnings ("uninitialied symbol %s used here", "jump target %X out of range") stay
  // silent: sources rely on forward references and on wide branches being cut.
}
