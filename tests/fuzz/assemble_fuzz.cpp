// Arbitrary bytes as an assembly source: the assembler must report, never crash, and never
// write past the part of the caller's buffer that its result names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scratch_directory.h"
#include "zendrik.h"

namespace {

constexpr int kImageBytes = 32768;
constexpr unsigned char kSentinel = 0xA5;
unsigned char destination[kImageBytes + 64];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Sources, preloads and asm.log live in a directory of the run's own. Every input is
  // written to a file: in memory where the system offers it.
  enterScratchDirectory(argc, argv, "assemble-fuzz", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* source = std::fopen("fuzz.asm", "wb");
  if (!source) return 0;
  std::fwrite(data, 1, size, source);
  std::fclose(source);

  std::memset(destination, kSentinel, sizeof destination);
  int result = assemble(destination, "fuzz.asm");
  if (result < 0 || result > kImageBytes) std::abort();
  // Nothing beyond the image may be written, whatever the result.
  for (int i = kImageBytes; i < kImageBytes + 64; ++i)
    if (destination[i] != kSentinel) std::abort();
  // On failure nothing past the copied image; on success exactly `result` bytes.
  if (result > 0)
    for (int i = result; i < kImageBytes; ++i)
      if (destination[i] != kSentinel) std::abort();
  getsymvalue("start");
  return 0;
}
