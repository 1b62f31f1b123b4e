// Script host: loading the script files, the one top-level run, hook calls, "script.log"
// and the text references that natives hand out.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "script/host_call.h"
#include "script/interpreter.h"

void setProcessEngine(ScriptEngine* engine);  // getvariable.cpp

namespace {

// Text references: a large base, then one step of kReferenceStride per designated text, so
// that ordinary numbers (and a reference plus or minus a little) designate nothing.
constexpr double kReferenceBase = 1099511627776.0;  // 2^40
constexpr double kReferenceStride = 16;
constexpr std::int32_t kSymbolReferences = kMaxTokens;
constexpr std::int32_t kNativeReferences = kMaxTokens + kMaxSymbols;

double reference(std::int32_t id) { return kReferenceBase + id * kReferenceStride; }

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool lessFolded(const std::string& a, const std::string& b) {
  auto byFold = [](char x, char y) { return fold(x) < fold(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byFold)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byFold)) return false;
  return a < b;
}

// A module is any `*.als.*` name of the current directory (letter case ignored).
bool isModuleName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  std::string folded(name);
  for (char& c : folded) c = fold(c);
  return folded.find(".als.") != std::string::npos;
}

// Appends a file read as text (CR LF pairs become LF) after the SourceBuffer's text.
bool readScriptFile(ScriptEngine& engine, const char* fileName) {
  if (!fileName || !*fileName) return false;
  // Without blocking, and only a regular file: a named pipe with no writer would otherwise
  // hold the start-up for good.
  int fd = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status;
  std::FILE* file = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? ::fdopen(fd, "rb") : nullptr;
  if (!file) {
    ::close(fd);
    return false;
  }
  // Read a block at a time; "\r\n" is kept as "\n", any other '\r' as it is (one that ends a
  // block waits for the first byte of the next).
  std::int32_t length = engine.sourceLength;
  bool carriage = false;  // a '\r' read and not yet kept
  char block[4096];
  for (std::size_t n; length < kSourceCapacity && (n = std::fread(block, 1, sizeof block, file)) > 0;) {
    for (std::size_t i = 0; i < n && length < kSourceCapacity; ++i) {
      const char c = block[i];
      if (carriage) {
        carriage = false;
        if (c == '\n') {
          engine.source[length++] = '\n';
          continue;
        }
        engine.source[length++] = '\r';
        if (length == kSourceCapacity) break;
      }
      if (c == '\r') carriage = true;
      else engine.source[length++] = c;
    }
  }
  if (carriage && length < kSourceCapacity) engine.source[length++] = '\r';
  std::fclose(file);
  engine.sourceLength = length;
  engine.source[length] = '\0';
  return true;
}

}  // namespace

void startScriptEngine(ScriptEngine& engine, const ScriptHost& host) {
  engine.host = host;
  engine.sourceLength = 0;
  engine.source[0] = '\0';
  engine.tokenCount = 0;
  clearSymbols(engine.symbols);
  for (BlockFrame& frame : engine.frames) frame = BlockFrame{};
  engine.depth = 0;
  engine.argumentDepth = 0;
  engine.evaluationNesting = 0;
  clearChains(engine);
  engine.chains.compileAfter = kCompileAfter;
  engine.nativeTextCount = 0;
  engine.stepsLeft = 0;
  engine.stepBudget = kStepBudget;
  engine.call = nullptr;
  engine.runningFunction = -1;
  engine.scriptLogBytes = 0;
  if (engine.scriptLogFd >= 0) ::close(engine.scriptLogFd);
  engine.scriptLogFd = ::open("script.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  setProcessEngine(&engine);
}

void finishScriptEngine(ScriptEngine& engine) {
  if (engine.scriptLogFd >= 0) ::close(engine.scriptLogFd);
  engine.scriptLogFd = -1;
  setProcessEngine(nullptr);
}

bool registerNative(ScriptEngine& engine, const char* name, NativeFn fn) {
  return registerNative(engine, name, fn, engine.host.context);
}

bool registerNative(ScriptEngine& engine, const char* name, NativeFn fn, void* context) {
  std::int32_t index = appendFunction(engine, name, SymbolKind::Native, -1, fn);
  if (index < 0) return false;
  engine.symbols.entries[index].nativeContext = context;
  return true;
}

void showErrorBox(ScriptEngine& engine, const char* text) {
  if (engine.host.errorBox) engine.host.errorBox(engine.host.context, text);
}

bool loadStartupScripts(ScriptEngine& engine, const char* fileName) {
  std::int32_t kept = engine.sourceLength;
  engine.sourceLength = 0;
  if (!readScriptFile(engine, fileName)) {
    engine.sourceLength = kept;
    return false;
  }
  std::vector<std::string> modules;
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code kindError;
    if (!isModuleName(name) || it->is_directory(kindError)) continue;
    modules.push_back(std::move(name));
  }
  std::sort(modules.begin(), modules.end(), lessFolded);
  for (const std::string& name : modules) appendScriptFile(engine, name.c_str());
  registerNative(engine, "loadscript", nativeLoadScript, &engine);
  return true;
}

bool appendScriptFile(ScriptEngine& engine, const char* fileName) {
  return readScriptFile(engine, fileName);
}

void appendScriptText(ScriptEngine& engine, const char* text, std::int32_t length) {
  std::int32_t room = kSourceCapacity - engine.sourceLength;
  if (length > room) length = room;
  if (length > 0) std::memcpy(engine.source + engine.sourceLength, text, static_cast<std::size_t>(length));
  if (length > 0) engine.sourceLength += length;
  engine.source[engine.sourceLength] = '\0';
}

bool runScripts(ScriptEngine& engine) {
  if (engine.depth != 0) return false;
  bool overflowed = false;
  engine.tokenCount = tokenize(engine.source, engine.sourceLength, engine.tokens, &overflowed);
  writeTokensLog(engine.tokens, engine.tokenCount);
  clearChains(engine);
  if (overflowed) scriptLog(engine, kTooManyTokens);
  bool stringFlag = false;
  HostCall call;
  beginHostCall(engine, call, nullptr);
  runBlock(engine, 0, engine.tokenCount, stringFlag);
  endHostCall(engine, call);
  return true;
}

double callByName(ScriptEngine& engine, const char* name) {
  if (!name) return 0;
  HostCall call;
  beginHostCall(engine, call, name);
  double value = callByName(engine, name, std::strlen(name), nullptr);
  // A stopped call ends as a return of 0.
  return endHostCall(engine, call) ? 0 : value;
}

void scriptLog(ScriptEngine& engine, std::string_view line) { scriptLog(engine, line, {}); }

void scriptLog(ScriptEngine& engine, std::string_view prefix, std::string_view name) {
  if (engine.scriptLogFd < 0) return;
  char newline = '\n';
  iovec parts[3] = {{const_cast<char*>(prefix.data()), prefix.size()},
                    {const_cast<char*>(name.data()), name.size()},
                    {&newline, 1}};
  const std::int64_t cutLine = static_cast<std::int64_t>(std::strlen(kLogCutLine)) + 1;
  const std::int64_t length = static_cast<std::int64_t>(prefix.size() + name.size()) + 1;
  if (engine.scriptLogBytes + length + cutLine > kLogCap) {
    // Full: the last line says so, and the log is closed for the rest of the run.
    parts[0] = {const_cast<char*>(kLogCutLine), static_cast<std::size_t>(cutLine - 1)};
    parts[1] = {&newline, 1};
    [[maybe_unused]] ssize_t written = ::writev(engine.scriptLogFd, parts, 2);
    ::close(engine.scriptLogFd);
    engine.scriptLogFd = -1;
    return;
  }
  // One write per line: the line is on disk at once, whatever happens next.
  ssize_t written = ::writev(engine.scriptLogFd, parts, 3);
  if (written > 0) engine.scriptLogBytes += written;
}

double tokenTextReference(std::int32_t position) { return reference(position); }
double symbolTextReference(std::int32_t symbol) { return reference(kSymbolReferences + symbol); }

double nativeTextReference(ScriptEngine& engine, const char* text) {
  if (!text) return 0;
  for (std::int32_t i = 0; i < engine.nativeTextCount; ++i)
    if (engine.nativeTexts[i] == text) return reference(kNativeReferences + i);
  if (engine.nativeTextCount == kMaxNativeTexts) {
    scriptLog(engine, "Error: too many texts returned by natives, reference not made: ",
              text ? text : "");
    return 0;
  }
  engine.nativeTexts[engine.nativeTextCount] = text;
  return reference(kNativeReferences + engine.nativeTextCount++);
}

const char* referencedText(const ScriptEngine& engine, double value) {
  double offset = (value - kReferenceBase) / kReferenceStride;
  if (!(offset >= 0) || offset >= kNativeReferences + kMaxNativeTexts || offset != std::floor(offset))
    return nullptr;
  std::int32_t id = static_cast<std::int32_t>(offset);
  if (id < kSymbolReferences)
    return id < engine.tokenCount ? engine.tokens.slots[id].text : nullptr;
  if (id < kNativeReferences) {
    id -= kSymbolReferences;
    return id < engine.symbols.count ? engine.symbols.entries[id].text : nullptr;
  }
  id -= kNativeReferences;
  return id < engine.nativeTextCount ? engine.nativeTexts[id] : nullptr;
}

double nativeLoadScript(void* engine, const NativeArgs& args) {
  // A double quote is no character of a file name on the desktop, so a literal, which keeps
  // its quotes, names no file here either.
  if (std::strchr(argumentText(args, 0), '"')) return 0;
  return appendScriptFile(*static_cast<ScriptEngine*>(engine), argumentText(args, 0)) ? 1 : 0;
}
