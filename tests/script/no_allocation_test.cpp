// Scripts run without allocating: the global allocator of this test program counts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/app_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: left to the runtime, their memory would come back through the
// replaced delete below, which a sanitizer reports as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class NoAllocation : public AppFixture {};

TEST_F(NoAllocation, AHookWithALoopAndNativeCallsAllocatesNothing) {
  startWith(
      "num n = 0; string s = \"text\";\n"
      "void tick() { n = 0; while (n < 4096) { n = n + 1; writebyte(32768 + n, n);"
      " x = readword(32768 + n) + makeword(n, 1) + round(n / 3, 2); y = s == s; } }\n");
  call("tick");  // the first call may touch what start-up left cold
  long before = allocations.load();
  call("tick");
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(variable("n"), 4096);
  EXPECT_EQ(app->document.pool.bytes[32768 + 300], 300 & 0xFF);
}

}  // namespace
