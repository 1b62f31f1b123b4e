// Writes the synthetic demo ROM to the path given as the only argument.
#include <cstdio>

#include "demo_rom.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_rom OUTPUT.bin\n");
    return 2;
  }
  static std::uint8_t image[demo::kImageSize];
  demo::buildImage(image);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(image, 1, sizeof image, out) == sizeof image;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) std::fprintf(stderr, "make_demo_rom: could not write %s\n", argv[1]);
  return ok ? 0 : 1;
}
