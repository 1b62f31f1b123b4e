// Byte, word and float access to the buffer pool.
#include "rom/buffer_pool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PoolTest : ::testing::Test {
  std::unique_ptr<BufferPool> pool = std::make_unique<BufferPool>();
  void SetUp() override { clearPool(*pool); }
};

TEST_F(PoolTest, StoresKeepTheLowBitsOfTheTruncatedValue) {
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
  writeWord(*pool, 100, 4660);
  EXPECT_EQ(pool->bytes[100], 52);
  EXPECT_EQ(pool->bytes[101], 18);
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
  std::uint8_t b = 9;
  std::uint16_t w = 9;
  float f = 9;
  EXPECT_FALSE(readByte(*pool, -1, b));
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(readWord(*pool, kPoolSize - 1, w));
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(readFloat(*pool, kPoolSize - 3, f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(writeByte(*pool, kPoolSize, 1));
  EXPECT_FALSE(writeWord(*pool, kPoolSize - 1, 0xFFFF));
  EXPECT_EQ(pool->bytes[kPoolSize - 1], 0);
  EXPECT_EQ(byteAt(*pool, kPoolSize), nullptr);
  EXPECT_EQ(byteAt(*pool, kPoolSize - 1), pool->bytes + kPoolSize - 1);
}

}  // namespace
