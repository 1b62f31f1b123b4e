// Copying a block of rows out of another ROM file into the buffer pool.
#pragma once

#include <cstdint>

#include "rom/buffer_pool.h"

enum class ImportResult {
  Imported,             // the block was copied
  Unreadable,           // the other file could not be read; pool unchanged
  SourceOutOfRange,     // the block does not lie in the 32768-byte working image
  DestinationOutOfRange,// a cleared or copied byte would lie outside the pool
  NoMemory,             // no working storage; pool unchanged
};

struct ImportRequest {
  std::int32_t sourceOffset = 0;
  std::int32_t destination = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;     // destination bytes from one row to the next
  std::int32_t clearRows = 0;  // stride * clearRows bytes from destination are zeroed first
};

// Reads up to 32768 bytes of `otherFile` into a working image (bytes past a short file's end
// are 0), zeroes stride * clearRows bytes at the destination, then copies the height rows of
// width bytes packed from sourceOffset to destination + r * stride. Nothing is changed unless
// every byte lies inside; `badIndex` then names the offending index.
ImportResult importTable(BufferPool& pool, const char* otherFile, const ImportRequest& request,
                         std::int64_t* badIndex = nullptr);
