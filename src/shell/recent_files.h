// File, Open Recent: the last eight ROM paths opened, newest first, kept in the desktop's
// settings store ("RecentFiles/1" to "RecentFiles/8") so they outlive the run.
#pragma once

#include "shell/document_commands.h"

struct App;

inline constexpr int kRecentFileCount = 8;

struct RecentFiles {
  bool loaded = false;  // read from the settings store (once, at first use)
  int count = 0;
  char paths[kRecentFileCount][kDocumentPathCapacity] = {};
};

// The list as the store holds it (read at first use; without a store: empty).
const RecentFiles& recentFiles(App& app);
// A ROM was opened from `path`: it moves to the top (absolute), the ninth falls off; stored.
void noteRecentFile(App& app, const char* path);
// Opens entry `index`; a file that no longer exists is dropped from the list after the
// "Failed to open" box. True when a document was opened.
bool openRecentFile(App& app, int index);
