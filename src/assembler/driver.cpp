// The driver: two passes over a source, the services statements emit through, the messages.
#include <cstdarg>
#include <cstring>
#include <new>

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

struct ScannerFailure {};

void vreportError(Assembler& as, const char* format, std::va_list args) {
  if (!as.finalPass) return;
  // Sized to the message: a preload path may be of any length.
  std::va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::vsnprintf(message.data(), message.size() + 1, format, args);
  ++as.errorCount;
  std::fprintf(stderr, "%s line %d: error: %s\n", as.path.c_str(), as.line, message.c_str());
  logLine(as, "%s line %d: error: %s", as.path.c_str(), as.line, message.c_str());
}

// One pass from the first character of the source. Returns false when it had to stop.
bool runPass(Assembler& as, bool finalPass) {
  as.location = 0;
  as.finalPass = finalPass;
  as.line = 1;
  as.listCount = 0;
  void* scanner = startScanner(as);
  if (!scanner) throw std::bad_alloc();
  int parsed = 1;
  try {
    parsed = runParser(as, scanner);
  } catch (...) {
    stopScanner(scanner);
    throw;
  }
  stopScanner(scanner);
  return parsed == 0 && !as.readFailed;
}

int assembleSource(Assembler& as, unsigned char* buffer) {
  for (int pass = 1; pass <= 2; ++pass) {
    if (!runPass(as, pass == 2)) {
      // A syntax error was reported by the parser; a read error is reported here.
      if (as.readFailed) {
        as.finalPass = true;
        reporterror(as, kCannotRead, as.path.c_str());
      }
      return 0;
    }
    if (pass == 1) std::rewind(as.source);
  }
  std::memcpy(buffer, as.image, static_cast<std::size_t>(as.location));
  return as.errorCount != 0 ? 0 : as.location;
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

int runAssembly(Assembler& as, unsigned char* buffer, const char* path) {
  closeLog(as);
  if (!buffer || !path) return 0;
  as.errorCount = 0;
  as.log = std::fopen(kLogName, "a");
  logLine(as, "%s%s", kAssembling, path);
  int result = 0;
  try {
    as.path = path;
    as.line = 1;
    as.finalPass = false;
    predefineregisters(as);
    as.source = std::fopen(path, "r");
    if (!as.source) {
      std::printf(kCannotOpen, path);
      std::fflush(stdout);
      return 0;
    }
    as.readFailed = false;
    result = assembleSource(as, buffer);
  } catch (...) {
    // No memory for a token, a symbol or the parser's stack: the call fails, reported.
    as.finalPass = true;
    reporterror(as, "%s", kOutOfMemory);
    result = 0;
  }
  if (as.source) std::fclose(as.source);
  as.source = nullptr;
  return result;
}

int readSource(Assembler& as, char* buffer, std::size_t capacity) {
  std::size_t n = std::fread(buffer, 1, capacity, as.source);
  if (n == 0 && std::ferror(as.source)) as.readFailed = true;
  return static_cast<int>(n);
}

void scannerFailed(const char*) { throw ScannerFailure{}; }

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

void preloadimage(Assembler& as, const std::string& path) {
  if (!as.finalPass) return;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reporterror(as, kPreloadFailed, path.c_str());
    return;
  }
  // Read whole before storing, so a file that fails midway changes nothing.
  std::size_t n = std::fread(as.staging, 1, sizeof as.staging, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    reporterror(as, kPreloadFailed, path.c_str());
    return;
  }
  std::memcpy(as.image, as.staging, n);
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
  std::fprintf(stderr, "%s line %d: %s\n", as.path.c_str(), as.line, message);
  logLine(as, "%s line %d", as.path.c_str(), as.line);
}

void reportwarning(Assembler&, const char*, ...) {
  // The warnings ("uninitialied symbol %s used here", "jump target %X out of range") stay
  // silent: sources rely on forward references and on wide branches being cut.
}
