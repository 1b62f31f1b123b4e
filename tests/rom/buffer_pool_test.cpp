// Byte, word and float access to the buffer pool.
#include "rom/buffer_pool.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/fresh_storage.h"

namespace {

// Each test gets a fixture of its own, and the clearing in SetUp gives the zero bytes that the
// later checks count on. The pool reaches past 500000 bytes, so it is allocated on the heap.
struct PoolTest : ::testing::Test {
  std::unique_ptr<BufferPool> pool = std::make_unique<BufferPool>();
  void SetUp() override { clearPool(*pool); }
};

TEST_F(PoolTest, StoresKeepTheLowBitsOfTheTruncatedValue) {
  // A byte keeps the value modulo 256 and a word modulo 65536: 300 - 256 is 44, 70000 - 65536 is
  // 4464, and 4464 - 17 * 256 is 112. For -1 all bits are set, giving 255 and 65535.
  struct Case { std::int64_t value; std::uint8_t byte; std::uint16_t word; } cases[] = {
      {300, 44, 300}, {-1, 255, 65535}, {70000, 112, 4464}, {2, 2, 2}};
  for (const Case& c : cases) {
    std::uint8_t b;
    std::uint16_t w;
    ASSERT_TRUE(writeByte(*pool, 5, c.value));
    ASSERT_TRUE(readByte(*pool, 5, b));
    EXPECT_EQ(b, c.byte) << c.value;
    ASSERT_TRUE(writeWord(*pool, 100, c.value));
    ASSERT_TRUE(readWord(*pool, 100, w));
    EXPECT_EQ(w, c.word) << c.value;
  }
}

TEST_F(PoolTest, WordsAndFloatsAreLittleEndian) {
  // 4660 is 0x1234, so the low byte 0x34 (52) comes first and 0x12 (18) follows.
  writeWord(*pool, 100, 4660);
  EXPECT_EQ(pool->bytes[100], 52);
  EXPECT_EQ(pool->bytes[101], 18);
  // 1.5f has the bits 0x3FC00000, stored from the low end as 0, 0, 0xC0 (192) and 0x3F (63).
  writeFloat(*pool, 8, 1.5f);
  EXPECT_EQ(pool->bytes[8], 0);
  EXPECT_EQ(pool->bytes[9], 0);
  EXPECT_EQ(pool->bytes[10], 192);
  EXPECT_EQ(pool->bytes[11], 63);
  float f;
  ASSERT_TRUE(readFloat(*pool, 8, f));
  EXPECT_EQ(f, 1.5f);
}

TEST_F(PoolTest, AccessesOutsideThePoolReadZeroAndWriteNothing) {
  // Starting from 9 shows that a refused read sets its output to zero and does not leave it
  // untouched.
  std::uint8_t b = 9;
  std::uint16_t w = 9;
  float f = 9;
  EXPECT_FALSE(readByte(*pool, -1, b));
  EXPECT_EQ(b, 0);
  // A word needs two bytes, so its last valid start is kPoolSize - 2; for a float it is kPoolSize
  // - 4.
  EXPECT_FALSE(readWord(*pool, kPoolSize - 1, w));
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(readFloat(*pool, kPoolSize - 3, f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(writeByte(*pool, kPoolSize, 1));
  EXPECT_FALSE(writeWord(*pool, kPoolSize - 1, 0xFFFF));
  // The first byte of the refused word lies inside the pool, so this shows that no half of it was
  // stored.
  EXPECT_EQ(pool->bytes[kPoolSize - 1], 0);
  EXPECT_EQ(byteAt(*pool, kPoolSize), nullptr);
  EXPECT_EQ(byteAt(*pool, kPoolSize - 1), pool->bytes + kPoolSize - 1);
}

TEST_F(PoolTest, ClearingZeroesWhateverWasWrittenAnywhere) {
  // The places are the two ends of the pool and both sides of the 4096 and 32768 boundaries, where
  // clearing by blocks could miss a byte.
  const std::int32_t places[] = {0, 4095, 4096, 32767, 32768, 500000, kPoolSize - 1};
  for (std::int32_t at : places) ASSERT_TRUE(writeByte(*pool, at, 0xA5));
  ASSERT_TRUE(writeWord(*pool, 8191, 0xFFFF));  // across a page boundary
  clearPool(*pool);
  for (std::int32_t at : places) EXPECT_EQ(pool->bytes[at], 0) << at;
  EXPECT_EQ(pool->bytes[8191], 0);
  EXPECT_EQ(pool->bytes[8192], 0);
  const std::uint8_t zero[4096] = {};
  // Whole blocks are compared, so kPoolSize has to be a multiple of 4096 for the last one to stay
  // inside the pool.
  for (std::int32_t page = 0; page < kPoolSize; page += 4096)
    ASSERT_EQ(std::memcmp(pool->bytes + page, zero, sizeof zero), 0) << page;
}

// Pages that read zero are never written: here they are read-only, and a write would fault.
TEST(ClearStorage, WritesOnlyThePagesThatHoldData) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  ASSERT_EQ(page, 4096u);
  const std::size_t pages = 6;
  void* mapped = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* bytes = static_cast<unsigned char*>(mapped);
  bytes[1 * page + 10] = 1;         // the range's first page, before the range starts
  bytes[1 * page + 200] = 2;        // and inside it
  bytes[3 * page + page - 1] = 3;   // a whole page inside
  bytes[4 * page] = 4;              // the range's last page, inside
  bytes[4 * page + 300] = 5;        // and after the range ends
  // Page 2 lies wholly inside the cleared range and is already zero; pages 0 and 5 lie outside it.
  // The protection comes after the stores above, which need writable pages.
  for (std::size_t p : {0u, 2u, 5u}) ASSERT_EQ(mprotect(bytes + p * page, page, PROT_READ), 0);
  platform::clearStorage(bytes + page + 100, 3 * page + 100);  // to 4 * page + 200
  EXPECT_EQ(bytes[1 * page + 10], 1);
  EXPECT_EQ(bytes[1 * page + 200], 0);
  EXPECT_EQ(bytes[3 * page + page - 1], 0);
  EXPECT_EQ(bytes[4 * page], 0);
  EXPECT_EQ(bytes[4 * page + 300], 5);
  for (std::size_t at = page + 100; at < 4 * page + 200; ++at) ASSERT_EQ(bytes[at], 0) << at;
  // These 12287 bytes end just short of page 3. The read-only pages 0 and 2 are zero and must only
  // be read; page 1 is writable and still holds the 1 at offset 10.
  platform::clearStorage(bytes, pages * page / 2 - 1);  // nothing left to write before page 3
  munmap(mapped, pages * page);
}

}  // namespace
