// The recent-files list and its keys in the settings store.
#include "shell/recent_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/settings.h"
#include "shell/app.h"

namespace {

// Keeps a newest-first list of absolute paths in app.recent and mirrors it in the settings store.
// Loading is lazy: recentFiles fills the list once, and both noting and opening a file go through
// it before they touch the list. Changes are made in memory first, then store writes the whole
// list back.
void keyOf(int index, char* key, std::size_t n) { std::snprintf(key, n, "RecentFiles/%d", index + 1); }

void store(App& app) {
  if (!app.settings) return;
  char key[32];
  for (int i = 0; i < kRecentFileCount; ++i) {
    keyOf(i, key, sizeof key);
    // Keys past the count are removed; otherwise entries of a formerly longer list would come back
    // at the next load.
    if (i < app.recent.count)
      app.settings->writeText(key, app.recent.paths[i]);
    else
      app.settings->remove(key);
  }
}

// `index` must lie in 0 to count - 1. With A, B, C and index 1, C is copied over B, the count
// becomes 2 and the third slot is emptied.
void removeAt(RecentFiles& list, int index) {
  for (int i = index; i + 1 < list.count; ++i)
    std::memcpy(list.paths[i], list.paths[i + 1], sizeof list.paths[i]);
  --list.count;
  list.paths[list.count][0] = '\0';
}

// `path` made absolute against the current directory, without resolving links.
bool absolutePath(const char* path, char* out, std::size_t n) {
  if (path[0] == '/') return std::snprintf(out, n, "%s", path) < static_cast<int>(n);
  char here[kDocumentPathCapacity];
  if (!getcwd(here, sizeof here)) return false;
  const char* rest = std::strncmp(path, "./", 2) == 0 ? path + 2 : path;
  return std::snprintf(out, n, "%s/%s", here, rest) < static_cast<int>(n);
}

}  // namespace

const RecentFiles& recentFiles(App& app) {
  RecentFiles& list = app.recent;
  if (list.loaded) return list;
  list.loaded = true;
  list.count = 0;
  if (!app.settings) return list;
  char key[32];
  for (int i = 0; i < kRecentFileCount; ++i) {
    keyOf(i, key, sizeof key);
    // The slot follows the count, not the key number, so a missing or empty key leaves no hole:
    // the next key is read into the same slot.
    char* slot = list.paths[list.count];
    if (app.settings->readText(key, slot, kDocumentPathCapacity) && slot[0] != '\0') ++list.count;
  }
  return list;
}

void noteRecentFile(App& app, const char* path) {
  if (path == nullptr || path[0] == '\0') return;
  recentFiles(app);
  char full[kDocumentPathCapacity];
  // A path that would be cut short is not noted, since the shortened text would name another file.
  if (!absolutePath(path, full, sizeof full)) return;
  RecentFiles& list = app.recent;
  for (int i = 0; i < list.count; ++i)
    if (std::strcmp(list.paths[i], full) == 0) {
      removeAt(list, i);
      break;
    }
  // A full list gives up its last entry first, so the shift below ends at the last slot and not
  // past it.
  if (list.count == kRecentFileCount) --list.count;
  for (int i = list.count; i > 0; --i) std::memcpy(list.paths[i], list.paths[i - 1], sizeof list.paths[i]);
  std::memcpy(list.paths[0], full, sizeof full);
  ++list.count;
  store(app);
}

bool openRecentFile(App& app, int index) {
  const RecentFiles& list = recentFiles(app);
  if (index < 0 || index >= list.count) return false;
  char path[kDocumentPathCapacity];
  // A copy is needed because opening and noting can reorder the list under the reference.
  std::memcpy(path, list.paths[index], sizeof path);
  if (openDocumentAt(app, path)) {
    noteRecentFile(app, path);
    return true;
  }
  struct stat info;
  // Only a file that is really absent loses its entry; one that fails to open for another reason
  // stays listed.
  if (stat(path, &info) != 0 && errno == ENOENT) {
    // The list may have changed while the document closed (its hooks run scripts).
    for (int i = 0; i < app.recent.count; ++i)
      if (std::strcmp(app.recent.paths[i], path) == 0) {
        removeAt(app.recent, i);
        break;
      }
    store(app);
  }
  return false;
}
