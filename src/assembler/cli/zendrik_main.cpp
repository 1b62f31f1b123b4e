// zendrik: assembles sources outside Karvelo, with -D definitions standing in for script variables.
#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zendrik.h"

namespace {

constexpr const char* kUsage =
    "usage: zendrik [-D NAME=VALUE]... [-s NAME]... SOURCE OUTPUT [SOURCE OUTPUT]...\n"
    "  -D NAME=VALUE  a variable the sources can name (VALUE decimal or 0x-hex)\n"
    "  -s NAME        print NAME=VALUE of an assembler symbol after all pairs\n";
constexpr int kImageBytes = 32768;

struct Definition {
  const char* name;  // in the command line, up to the '='
  std::size_t length;
  double value;
};

// The command's variables, answered as a script variable would be; room for one per argument.
Definition* definitions = nullptr;
int definitionCount = 0;
// The -s names, printed after all pairs.
const char** symbols = nullptr;
int symbolCount = 0;
// The image of each pair: assemble overwrites all that its result names.
unsigned char image[kImageBytes];

bool readValue(const char* text, double& value) {
  const char* p = text;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    if (!*p) return false;
    double v = 0;
    for (; *p; ++p) {
      char c = *p;
      int digit = (c >= '0' && c <= '9') ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      v = v * 16 + digit;
    }
    value = negative ? -v : v;
    return true;
  }
  if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;  // no inf, nan or hex floats
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(p, &end);
  if (end == p || *end || errno == ERANGE || !std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

bool addDefinition(const char* text) {
  const char* equals = std::strchr(text, '=');
  if (!equals || equals == text) return false;
  double value = 0;
  if (!readValue(equals + 1, value)) return false;
  definitions[definitionCount++] = {text, static_cast<std::size_t>(equals - text), value};
  return true;
}

bool writeOutput(const char* path, const unsigned char* bytes, int count) {
  // Never a half-written output: a file beside it, then renamed over it.
  static const char kSuffix[] = ".zendrik-tmp";
  const std::size_t length = std::strlen(path);
  char* temporary = static_cast<char*>(std::malloc(length + sizeof kSuffix));
  if (!temporary) return false;
  std::memcpy(temporary, path, length);
  std::memcpy(temporary + length, kSuffix, sizeof kSuffix);
  bool ok = false;
  if (std::FILE* file = std::fopen(temporary, "wb")) {
    const auto size = static_cast<std::size_t>(count);
    ok = std::fwrite(bytes, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary, path) == 0;
    if (!ok) std::remove(temporary);
  }
  std::free(temporary);
  return ok;
}

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

extern "C" double getvariable(const char* name, unsigned char* found) {
  // The last definition of a name wins, as a later assignment would.
  for (int i = definitionCount - 1; i >= 0; --i) {
    const Definition& d = definitions[i];
    if (strncasecmp(d.name, name, d.length) == 0 && name[d.length] == '\0') {
      *found = 1;
      return d.value;
    }
  }
  *found = 0;
  return 0;
}

int main(int argc, char** argv) {
  const auto arguments = static_cast<std::size_t>(argc);
  definitions = static_cast<Definition*>(std::malloc(sizeof(Definition) * arguments));
  symbols = static_cast<const char**>(std::malloc(sizeof(const char*) * arguments));
  if (!definitions || !symbols) {
    std::fputs("zendrik: out of memory\n", stderr);
    return 1;
  }
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; ++i) {
    if (std::strcmp(argv[i], "-D") == 0 && i + 1 < argc) {
      if (!addDefinition(argv[++i])) return usage();
    } else if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
      symbols[symbolCount++] = argv[++i];
    } else {
      return usage();
    }
  }
  int pairs = argc - i;
  if (pairs == 0 || pairs % 2 != 0) return usage();
  for (int k = i; k < argc; ++k)
    if (argv[k][0] == '-') return usage();  // an option after the files

  int status = 0;
  for (; i < argc; i += 2) {
    int result = assemble(image, argv[i]);
    if (result <= 0) {
      status = 1;
      continue;
    }
    if (!writeOutput(argv[i + 1], image, result)) {
      std::fprintf(stderr, "zendrik: can't write %s\n", argv[i + 1]);
      status = 1;
    }
  }
  for (int k = 0; k < symbolCount; ++k) std::printf("%s=%d\n", symbols[k], getsymvalue(symbols[k]));
  return status;
}
