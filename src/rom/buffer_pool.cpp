// Byte, word and float access to the buffer pool.
#include "rom/buffer_pool.h"

#include <cstring>

#include "platform/fresh_storage.h"

// Each accessor here passes its full width to poolRangeValid before touching the bytes. The index
// widens to 64 bits there, so even the largest one cannot wrap when the width is added. This
// pointer is checked for one byte only; going further needs its own range check.
std::uint8_t* byteAt(BufferPool& pool, std::int32_t index) {
  return poolRangeValid(index, 1) ? pool.bytes + index : nullptr;
}

bool readByte(const BufferPool& pool, std::int32_t index, std::uint8_t& out) {
  out = 0;
  if (!poolRangeValid(index, 1)) return false;
  out = pool.bytes[index];
  return true;
}

bool writeByte(BufferPool& pool, std::int32_t index, std::int64_t value) {
  if (!poolRangeValid(index, 1)) return false;
  // The mask wraps instead of saturating: 300 stores 44 and -1 stores 255.
  pool.bytes[index] = static_cast<std::uint8_t>(value & 0xFF);
  return true;
}

bool readWord(const BufferPool& pool, std::int32_t index, std::uint16_t& out) {
  out = 0;
  if (!poolRangeValid(index, 2)) return false;
  out = static_cast<std::uint16_t>(pool.bytes[index] | (pool.bytes[index + 1] << 8));
  return true;
}

bool writeWord(BufferPool& pool, std::int32_t index, std::int64_t value) {
  // A word needs both bytes inside: at index 1048575 nothing is written, not even the low byte.
  if (!poolRangeValid(index, 2)) return false;
  pool.bytes[index] = static_cast<std::uint8_t>(value & 0xFF);
  pool.bytes[index + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  return true;
}

bool readFloat(const BufferPool& pool, std::int32_t index, float& out) {
  out = 0.0f;
  if (!poolRangeValid(index, 4)) return false;
  // Widening before the shift keeps a top byte of 0x80 or more out of a signed int's sign bit.
  std::uint32_t bits = static_cast<std::uint32_t>(pool.bytes[index]) |
                       static_cast<std::uint32_t>(pool.bytes[index + 1]) << 8 |
                       static_cast<std::uint32_t>(pool.bytes[index + 2]) << 16 |
                       static_cast<std::uint32_t>(pool.bytes[index + 3]) << 24;
  // Copying the bits avoids an aliasing violation, and index needs no alignment.
  std::memcpy(&out, &bits, 4);
  return true;
}

bool writeFloat(BufferPool& pool, std::int32_t index, float value) {
  if (!poolRangeValid(index, 4)) return false;
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  // Lowest byte first on any host: 1.0f, bits 0x3F800000, is stored as 00 00 80 3F.
  for (int i = 0; i < 4; ++i) pool.bytes[index + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return true;
}

// Most of the megabyte is never written (a ROM is 32 KB): those pages stay untouched.
void clearPool(BufferPool& pool) { platform::clearStorage(pool.bytes, sizeof pool.bytes); }
