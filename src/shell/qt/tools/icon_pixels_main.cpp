// karvelo-icon-pixels OUT.h: writes the program icon's pixels, as drawIcon draws them, as C++
// tables for artwork.cpp. Run by the build; painting into images needs no display.
#include <cstdio>

#include "shell/qt/icon_drawing.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: karvelo-icon-pixels OUT.h\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "karvelo-icon-pixels: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by karvelo-icon-pixels from icon_drawing.cpp: do not edit.\n#pragma once\n\n"
                    "#include <cstdint>\n\n");
  for (int size : kIconSizes) {
    const QImage image = drawIcon(size);
    std::fprintf(out, "inline constexpr std::uint32_t kIconPixels%d[%d] = {", size, size * size);
    for (int y = 0; y < size; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < size; ++x) {
        const char* separator = x % 8 != 0 ? ", " : (x == 0 && y == 0) ? "\n  " : ",\n  ";
        std::fprintf(out, "%s0x%08x", separator, row[x]);
      }
    }
    std::fprintf(out, "};\n\n");
  }
  std::fprintf(out, "struct IconPixels {\n  int size;\n  const std::uint32_t* pixels;\n};\n"
                    "inline constexpr IconPixels kIconPixelTables[] = {");
  for (int size : kIconSizes) std::fprintf(out, "{%d, kIconPixels%d}, ", size, size);
  std::fprintf(out, "};\n");
  const bool written = std::fflush(out) == 0 && !std::ferror(out);
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "karvelo-icon-pixels: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
