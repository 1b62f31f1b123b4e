// The Compare menu: a reference ROM beside the document, the difference view, copying cells
// from the reference and the list of changed bytes.
#pragma once

#include <cstddef>

#include "editor/change_list.h"
#include "shell/document_commands.h"  // kNoRomOpen

struct App;
struct MapView;

inline constexpr const char* kNoReference = "No reference ROM is loaded";
inline constexpr int kChangeBoxRuns = 200;  // the box lists at most this many runs

// "Compare with...": needs an open document; picks a file with the ROM file dialog.
void compareWith(App& app);
// The other four work only while a reference is loaded, else the box kNoReference.
void toggleShowDifference(App& app);
void copySelectionFromReference(App& app);
void listChangedBytes(App& app);
void stopComparing(App& app);

// One line of the change list: "7000-7012 19 bytes Fuel Lo", or "... outside maps".
int formatChangeRun(const ChangeRun& run, char* out, std::size_t capacity);
// The status bar's addition for cell [x][y] of map `table` while comparing: the reference value
// and the difference, absolute and in percent of the reference; empty while not comparing.
int referenceStatusText(const App& app, int table, int x, int y, char* out, std::size_t capacity);
