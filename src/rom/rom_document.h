// Placeholder: the ROM document replaces this file; it owns the buffer pool.
#pragma once

#include "rom/buffer_pool.h"

struct RomDocument {
  BufferPool pool;
};
