// The one ROM file the user works on: its held read handle, its path, the buffer pool whose
// first 32768 bytes are the image, and whether the image was saved since the last edit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "rom/buffer_pool.h"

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

inline constexpr const char* kSaveFailedPrefix = "Failed to save: ";  // then the system's reason

void setDocumentPath(RomDocument& document, const char* path);
// Reads up to 32768 bytes from the start of the file. False on a read error, for anything but
// a regular file, and for an empty file, which holds no image at all.
bool readImage(int fd, std::uint8_t* image, std::uint32_t& bytesRead);

// Writes the 32768 image bytes to `path` without ever leaving a damaged file: a temporary file
// beside it, ".NAME.saving-XXXXXX", takes the image and the old file's bytes after 32768, is
// flushed, and is renamed over the old one. Leftovers of that pattern from a save that was
// killed are removed first. 0 on success, else the reason as an errno value (the old file
// untouched).
int writeImageAtomically(const BufferPool& pool, const char* path,
                         const ImageFileCalls& calls = kSystemFileCalls);
// The text of a failed save's box: "Failed to save: " and the system's reason.
void saveFailureText(int error, char* out, std::size_t capacity);
