// Copying a block of rows out of another ROM file into the buffer pool.
#include "rom/import_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace {

// Reads up to kRomSize bytes of the file into `image` (zero beyond a short file's end).
bool readWorkingImage(const char* path, std::uint8_t* image) {
  if (!path || !*path) return false;
  // Without blocking, and only a regular file: a named pipe with no writer would otherwise
  // hold the program for good.
  int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  std::memset(image, 0, kRomSize);
  std::size_t got = 0;
  bool ok = true;
  while (got < static_cast<std::size_t>(kRomSize)) {
    ssize_t n = ::read(fd, image + got, kRomSize - got);
    if (n == 0) break;
    if (n < 0) {
      ok = false;  // a file that refuses to be read
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace

ImportResult importTable(BufferPool& pool, const char* otherFile, const ImportRequest& request,
                         std::int64_t* badIndex) {
  static_assert(kRomSize == 32768);
  std::uint8_t image[kRomSize];
  if (!readWorkingImage(otherFile, image)) return ImportResult::Unreadable;

  const std::int64_t width = request.width, height = request.height, stride = request.stride;
  const std::int64_t size = width * height;
  if (width < 0 || height < 0 || request.sourceOffset < 0 ||
      request.sourceOffset + size > kRomSize) {
    if (badIndex) *badIndex = request.sourceOffset;
    return ImportResult::SourceOutOfRange;
  }
  const std::int64_t cleared = stride * request.clearRows;  // nothing cleared when not positive
  bool inside = cleared <= 0 || poolRangeValid(request.destination, cleared);
  if (inside && size > 0) {
    // Rows lie on a line: the first and the last bound them all.
    inside = poolRangeValid(request.destination, width) &&
             poolRangeValid(request.destination + (height - 1) * stride, width);
  }
  if (!inside) {
    if (badIndex) *badIndex = request.destination;
    return ImportResult::DestinationOutOfRange;
  }

  std::uint8_t* block = new (std::nothrow) std::uint8_t[size > 0 ? size : 1];
  if (!block) return ImportResult::NoMemory;
  std::memcpy(block, image + request.sourceOffset, static_cast<std::size_t>(size));
  if (cleared > 0) std::memset(pool.bytes + request.destination, 0, static_cast<std::size_t>(cleared));
  for (std::int64_t row = 0; size > 0 && row < height; ++row)  // no rows of no bytes
    std::memcpy(pool.bytes + request.destination + row * stride, block + row * width,
                static_cast<std::size_t>(width));
  delete[] block;
  return ImportResult::Imported;
}
