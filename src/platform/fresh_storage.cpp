// Zeroing large fixed tables without making them resident.
#include "platform/fresh_storage.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr std::uintptr_t kPage = 4096;
const unsigned char kZeroPage[kPage] = {};

}  // namespace

void clearStorage(void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  const auto start = reinterpret_cast<std::uintptr_t>(bytes);
  std::size_t at = 0;
  while (at < size) {
    // One page of the address space at a time; the first and last may be partial.
    const std::uintptr_t pageEnd = ((start + at) / kPage + 1) * kPage;
    const std::size_t n = pageEnd - (start + at) < size - at ? pageEnd - (start + at) : size - at;
    if (std::memcmp(bytes + at, kZeroPage, n) != 0) std::memset(bytes + at, 0, n);
    at += n;
  }
}

}  // namespace platform
