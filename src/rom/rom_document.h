// The one ROM file the user works on: its held read handle, its path, the buffer pool whose
// first 32768 bytes are the image, and whether the image was saved since the last edit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "rom/buffer_pool.h"

struct App;

// The file-system calls a save goes through; a test puts in its own to fill the disk or to
// stop a save half-way.
struct ImageFileCalls {
  int (*makeTemporary)(char* pathTemplate);  // mkstemp's contract
  ssize_t (*write)(int fd, const void* bytes, std::size_t length);
};
extern const ImageFileCalls kSystemFileCalls;

inline constexpr int kDocumentPathCapacity = 1024;  // 1023 characters plus terminator

struct RomDocument {
  int readHandle = -1;              // held open for reading from Open until Close
  bool open = false;                // a document is open
  std::uint32_t bytesRead = 0;      // byte count of the last read of the file
  char path[kDocumentPathCapacity] = {};
  BufferPool pool;
  // Set only when the 32768 image bytes were written; cleared by Open and by every user edit.
  bool saved = false;
  const ImageFileCalls* fileCalls = &kSystemFileCalls;
};

inline constexpr const char* kSaveQuestion = "Do you want to save before you close?";
inline constexpr const char* kSaveQuestionCaption = "Wait!";
inline constexpr const char* kNoRomOpen = "No ROM is open";
inline constexpr const char* kSaveFailedPrefix = "Failed to save: ";  // then the system's reason
inline constexpr const char* kDocumentCaption = "Karvelo";
inline constexpr const char* kNoRomForImport = "You must have an open rom before you can import maps";

// Result true when a file was loaded. False also when the open document's Close was abandoned;
// then nothing changed.
bool openDocument(App& app);
// The same without the dialog: closes the open document (False, nothing changed, when that
// Close is abandoned), then opens `path` ("Failed to open" when it cannot be read).
bool openDocumentAt(App& app, const char* path);
// Asks to save only while a document is open and unsaved, with Yes, No and Cancel. Result
// false when the Close was abandoned (Cancel, or Yes whose Save As was cancelled or failed):
// the document stays open, unchanged, with its history. True when it closed.
bool closeDocument(App& app);
// Result true when the image was written to the document's path. With no document open:
// "No ROM is open" and nothing else.
bool saveDocument(App& app);
// Result false when the dialog was cancelled or no document is open, true otherwise (also
// when the write failed).
bool saveDocumentAs(App& app);

bool documentOpen(const App& app);

// The ROM file dialog (open or save form): false when cancelled or nothing was chosen.
inline constexpr std::size_t kDialogPathCapacity = 512;
bool chooseRomFile(App& app, bool save, char (&path)[kDialogPathCapacity]);

// A user's edit (one that records a snapshot, or a drag in the 2D plot): the image no longer
// matches the file.
void markDocumentEdited(App& app);

// Writes the 32768 image bytes to `path` without ever leaving a damaged file: a temporary file
// beside it, ".NAME.saving-XXXXXX", takes the image and the old file's bytes after 32768, is
// flushed, and is renamed over the old one. Leftovers of that pattern from a save that was
// killed are removed first. 0 on success, else the reason as an errno value (the old file
// untouched).
int writeImageAtomically(const BufferPool& pool, const char* path,
                         const ImageFileCalls& calls = kSystemFileCalls);
// The text of a failed save's box: "Failed to save: " and the system's reason.
void saveFailureText(int error, char* out, std::size_t capacity);
