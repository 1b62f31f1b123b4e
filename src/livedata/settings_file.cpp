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

char lowerChar(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// FNV-1a over the folded section, a separator no text holds, and the folded key.
constexpr std::uint32_t kHashStart = 2166136261u, kHashStep = 16777619u;
std::uint32_t hashed(std::uint32_t h, const char* text, bool lowered) {
  for (; *text; ++text)
    h = (h ^ static_cast<unsigned char>(lowered ? *text : lowerChar(*text))) * kHashStep;
  return h;
}
std::uint32_t entryHash(const char* section, const char* key, bool lowered) {
  return hashed((hashed(kHashStart, section, lowered) ^ 0xFFu) * kHashStep, key, lowered);
}

// Whether `text` folds to `lower`, a lower-case text.
bool foldsTo(const char* lower, const char* text) {
  for (; *text; ++lower, ++text)
    if (*lower != lowerChar(*text)) return false;
  return *lower == '\0';
}

// Hands inih one line at a time with its leading blanks removed, so an indented line is never
// taken for the continuation of the previous value, and drops what does not fit.
struct LineSource {
  const char* next;
  const char* end;
  std::string line;  // the line last handed out, as the reader saw it
  bool first = true;
};

// The part of text[from, to) without blanks at either end.
void trim(const char* text, std::size_t& from, std::size_t& to) {
  while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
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

// What the entry handler is given: the settings being read, the line inih is at, and the
// section of the entries before (stored once for all its entries).
struct Reading {
  SettingsFile* file;
  LineSource* source;
  std::string section;  // as inih gave it
  std::size_t sectionAt = 0;
  bool inSection = false;
};

}  // namespace

std::size_t SettingsFile::append(const char* text, std::size_t length, bool lower) {
  const std::size_t at = texts_.size();
  texts_.append(text, length);
  if (lower)
    for (std::size_t i = at; i < texts_.size(); ++i) texts_[i] = lowerChar(texts_[i]);
  texts_.push_back('\0');
  return at;
}

const SettingsFile::Entry* SettingsFile::find(std::uint32_t hash, const char* section,
                                              const char* key, bool lowered) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
    const Entry& e = entries_[slots_[i] - 1];
    if (e.hash != hash) continue;
    const char* s = texts_.data() + e.section;
    const char* k = texts_.data() + e.key;
    if (lowered ? std::strcmp(s, section) == 0 && std::strcmp(k, key) == 0
                : foldsTo(s, section) && foldsTo(k, key))
      return &e;
  }
  return nullptr;
}

int SettingsFile::onEntry(void* context, const char* section, const char*, const char*) {
  auto* reading = static_cast<Reading*>(context);
  SettingsFile& file = *reading->file;
  // Key and value as the profile functions split the line: at its first '=', the rest of the
  // line the value (no comments after it); a line without '=' holds no key.
  const std::string& line = reading->source->line;
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return 1;
  if (!reading->inSection || reading->section != section) {
    reading->section.assign(section);
    reading->sectionAt = file.append(section, reading->section.size(), true);
    reading->inSection = true;
  }
  std::size_t from = 0, to = equals;
  trim(line.data(), from, to);
  const std::size_t keyAt = file.append(line.data() + from, to - from, true);
  const char* s = file.texts_.data() + reading->sectionAt;
  const char* k = file.texts_.data() + keyAt;
  const std::uint32_t hash = entryHash(s, k, true);
  if (file.find(hash, s, k, true)) {  // the first of a key counts
    file.texts_.resize(keyAt);
    return 1;
  }
  from = equals + 1;
  to = line.size();
  trim(line.data(), from, to);
  if (to - from >= 2 && (line[from] == '"' || line[from] == '\'') && line[to - 1] == line[from]) {
    ++from;
    --to;
  }
  const std::size_t valueAt = file.append(line.data() + from, to - from, false);
  file.entries_.push_back({reading->sectionAt, keyAt, valueAt, hash});
  const std::size_t mask = file.slots_.size() - 1;
  std::size_t i = hash & mask;
  while (file.slots_[i] != 0) i = (i + 1) & mask;
  file.slots_[i] = file.entries_.size();
  return 1;
}

void SettingsFile::loadText(const char* text, std::size_t length) {
  // Every line holds one entry at most and gives no more text than it has, with its '\0's:
  // the tables are sized once for the whole file.
  std::size_t lines = 1;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', text + length - p)));
       ++p)
    ++lines;
  std::size_t slots = 2;
  while (slots < 2 * lines) slots *= 2;
  texts_.clear();
  texts_.reserve(length + 2 * lines);
  entries_.clear();
  entries_.reserve(lines);
  slots_.assign(slots, 0);
  LineSource source{text, text + length, {}, true};
  Reading reading{this, &source, {}};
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
  const Entry* e = find(entryHash(section, key, false), section, key, false);
  return e ? texts_.data() + e->value : "NULL";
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
