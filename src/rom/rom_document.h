// The one ROM file the user works on: its held read handle, its path, the buffer pool whose
// first 32768 bytes are the image, and whether the image was saved since the last edit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rom/buffer_pool.h"

struct App;

inline constexpr int kDocumentPathCapacity = 1024;  // 1023 characters plus terminator

struct RomDocument {
  int readHandle = -1;              // held open for reading from Open until Close
  bool open = false;                // a document is open
  std::uint32_t bytesRead = 0;      // byte count of the last read of the file
  char path[kDocumentPathCapacity] = {};
  BufferPool pool;
  // Set only when the 32768 image bytes were written; cleared by Open and by every user edit.
  bool saved = false;
};

inline constexpr const char* kSaveQuestion = "Do you want to save before you close?";
inline constexpr const char* kNoRomForImport = "You must have an open rom before you can import maps";

// Result true when a file was loaded.
bool openDocument(App& app);
// Always completes; asks to save only while a document is open and unsaved.
bool closeDocument(App& app);
// Result true when the image was written to the document's path.
bool saveDocument(App& app);
// Result false when the dialog was cancelled, true otherwise (also when the write failed).
bool saveDocumentAs(App& app);

bool documentOpen(const App& app);

// The ROM file dialog (open or save form): false when cancelled or nothing was chosen.
inline constexpr std::size_t kDialogPathCapacity = 512;
bool chooseRomFile(App& app, bool save, char (&path)[kDialogPathCapacity]);

// A user's edit (one that records a snapshot, or a drag in the 2D plot): the image no longer
// matches the file.
void markDocumentEdited(App& app);

// Writes the 32768 image bytes to `path` without ever leaving a damaged file: a temporary file
// beside it takes the image and the old file's bytes after 32768, is flushed, and is renamed
// over the old one. False (the old file untouched) on any failure.
bool writeImageAtomically(const BufferPool& pool, const char* path);
