// Zeroing large fixed tables without making them resident: the tables start as fresh zero
// pages, and a page nobody wrote is read (the kernel's shared zero page) but never written.
#pragma once

#include <cstddef>

namespace platform {

// Sets `size` bytes from `data` to zero, writing only the pages that hold a non-zero byte.
void clearStorage(void* data, std::size_t size);

}  // namespace platform
