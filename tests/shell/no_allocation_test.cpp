// Scripts run without allocating: the global allocator of this test program counts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "shell/live_poll.h"
#include "support/app_fixture.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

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
  // The numbers' texts (a string parameter's, a native's text of 1.5) are written into the
  // call's own block.
  startWith(
      "num n = 0; string s = \"text\"; void put(num a, string t) { z = a; u = t; }\n"
      "void tick() { n = 0; while (n < 4096) { n = n + 1; writebyte(32768 + n, n);"
      " x = readword(32768 + n) + makeword(n, 1) + round(n / 3, 2); y = s == s;"
      " put(n * 1.5, n / 7); put(s, \"lit\"); } }\n");
  call("tick");  // the first call may touch what start-up left cold
  long before = allocations.load();
  call("tick");
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(variable("n"), 4096);
  EXPECT_EQ(app->document.pool.bytes[32768 + 300], 300 & 0xFF);
}

TEST_F(NoAllocation, APollOnASilentLineAllocatesNothing) {
  // A pseudo-terminal that nobody answers: every exchange drops, writes and waits its 15 ms.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ASSERT_EQ(symlink(ptsname(master), "COM1"), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the line up
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  startWith("num n = 0;\nvoid timer250() { serialWrite(16); n = serialRead(); setGraph(10, 0); }\n"
            "SelectCom(1);\n");
  for (int i = 0; i < 4; ++i) onTimerTick(*app);  // the status text reaches its last form
  const long before = allocations.load();
  for (int i = 0; i < 2; ++i) onTimerTick(*app);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(app->live.stats.missed, 36);
  EXPECT_EQ(window.statusText(platform::StatusPart::Live), "COM1: no reply (36 missed)");
  close(slave);
  close(master);
}

}  // namespace
