// The 1 MiB byte store whose first 32768 bytes are the ROM image, addressed by buffer index.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t kPoolSize = 1 << 20;
inline constexpr std::int32_t kRomSize = 32768;

struct BufferPool {
  std::uint8_t bytes[kPoolSize];
};

// True when `width` bytes from `index` lie inside the pool.
inline bool poolRangeValid(std::int64_t index, std::int64_t width) {
  return index >= 0 && width >= 0 && index + width <= kPoolSize;
}

// The pool byte at `index`, or nullptr outside the pool.
std::uint8_t* byteAt(BufferPool& pool, std::int32_t index);

// Stores truncate toward zero and keep the low 8 or 16 bits; words and floats are
// little-endian. Accesses outside the pool read 0 and write nothing; they return false.
bool readByte(const BufferPool& pool, std::int32_t index, std::uint8_t& out);
bool writeByte(BufferPool& pool, std::int32_t index, std::int64_t value);
bool readWord(const BufferPool& pool, std::int32_t index, std::uint16_t& out);
bool writeWord(BufferPool& pool, std::int32_t index, std::int64_t value);
bool readFloat(const BufferPool& pool, std::int32_t index, float& out);
bool writeFloat(BufferPool& pool, std::int32_t index, float value);

void clearPool(BufferPool& pool);
