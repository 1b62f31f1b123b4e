// "settings.ini" through inih, read as the desktop's profile functions read it: lines may be
// indented, a line too long for the reader is cut, a value in quotes loses them, a line splits
// at its first '=' and everything after it is the value (nothing there is a comment).
#include "livedata/settings_file.h"

#include <ini.h>

#include "platform/number_text.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string lowered(const char* text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool sameText(const std::string& lower, const char* text) {
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    if (i >= lower.size()) return false;
    if (lower[i] != static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))))
      return false;
  }
  return i == lower.size();
}

constexpr std::size_t kShortName = 64;

// `text` lowered into `out` as `lowered` does; the length, or kShortName when it does not fit.
std::size_t loweredInto(const char* text, char (&out)[kShortName]) {
  std::size_t n = 0;
  for (; text[n] != '\0'; ++n) {
    if (n == kShortName) return kShortName;
    out[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n])));
  }
  return n;
}

// Hands inih one line at a time with its leading blanks removed, so an indented line is never
// taken for the continuation of the previous value, and drops what does not fit.
struct LineSource {
  const char* next;
  const char* end;
  std::string line;  // the line last handed out, as the reader saw it
  bool first = true;
};

std::string trimmed(const std::string& text) {
  std::size_t from = 0, to = text.size();
  while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

char* readLine(char* out, int capacity, void* stream) {
  auto* source = static_cast<LineSource*>(stream);
  if (source->next >= source->end || capacity < 2) return nullptr;
  const char* p = source->next;
  while (p < source->end && (*p == ' ' || *p == '\t')) ++p;
  int n = 0;
  while (p < source->end && *p != '\n') {
    if (n < capacity - 2) out[n++] = *p == '\0' ? ' ' : *p;
    ++p;
  }
  if (p < source->end) ++p;  // the line feed
  source->line.assign(out, static_cast<std::size_t>(n));
  if (source->first && source->line.compare(0, 3, "\xEF\xBB\xBF") == 0) source->line.erase(0, 3);
  source->first = false;
  out[n++] = '\n';
  out[n] = '\0';
  source->next = p;
  return out;
}

// What the entry handler is given: the settings being read and the line inih is at.
struct Reading {
  SettingsFile* file;
  LineSource* source;
};

}  // namespace

int SettingsFile::onEntry(void* context, const char* section, const char*, const char*) {
  auto* reading = static_cast<Reading*>(context);
  SettingsFile* file = reading->file;
  // Key and value as the profile functions split the line: at its first '=', the rest of the
  // line the value (no comments after it); a line without '=' holds no key.
  const std::string& line = reading->source->line;
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return 1;
  std::string s = lowered(section), k = lowered(trimmed(line.substr(0, equals)).c_str());
  for (const Entry& e : file->entries_)
    if (e.section == s && e.key == k) return 1;  // the first of a key counts
  std::string v = trimmed(line.substr(equals + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  file->entries_.push_back({std::move(s), std::move(k), std::move(v)});
  return 1;
}

void SettingsFile::loadText(const char* text, std::size_t length) {
  entries_.clear();
  LineSource source{text, text + length, {}, true};
  Reading reading{this, &source};
  ini_parse_stream(readLine, &source, onEntry, &reading);
}

// Through the C library's files: a C++ stream would set up the C++ locale and its facets for
// this one read, at every start.
void SettingsFile::loadFile(const char* path) {
  std::string content;
  if (std::FILE* in = std::fopen(path, "rb")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) content.append(chunk, n);
    std::fclose(in);
  }
  loadText(content.data(), content.size());
}

const char* SettingsFile::text(const char* section, const char* key) const {
  // The names lowered once, then compared whole with each entry's: the overlay asks for a
  // hundred values at every start.
  char s[kShortName], k[kShortName];
  const std::size_t sn = loweredInto(section, s), kn = loweredInto(key, k);
  if (sn < kShortName && kn < kShortName) {
    for (const Entry& e : entries_)
      if (e.section.size() == sn && e.key.size() == kn && std::memcmp(e.section.data(), s, sn) == 0 &&
          std::memcmp(e.key.data(), k, kn) == 0)
        return e.value.c_str();
    return "NULL";
  }
  for (const Entry& e : entries_)
    if (sameText(e.section, section) && sameText(e.key, key)) return e.value.c_str();
  return "NULL";
}

std::int32_t SettingsFile::integer(const char* section, const char* key) const {
  return settingsInteger(text(section, key));
}

float SettingsFile::number(const char* section, const char* key) const {
  return settingsNumber(text(section, key));
}

std::int32_t settingsInteger(const char* text) {
  errno = 0;
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<std::int32_t>(v);
}

float settingsNumber(const char* text) {
  double v = platform::readDecimal(text);
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v);
}
