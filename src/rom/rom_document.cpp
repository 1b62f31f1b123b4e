// The ROM document's file: reading the image and saving it without ever leaving a damaged file.
#include "rom/rom_document.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void setDocumentPath(RomDocument& document, const char* path) {
  std::snprintf(document.path, sizeof document.path, "%s", path);
}

bool readImage(int fd, std::uint8_t* image, std::uint32_t& bytesRead) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::size_t total = 0;
  while (total < static_cast<std::size_t>(kRomSize)) {
    ssize_t n = read(fd, image + total, kRomSize - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  bytesRead = static_cast<std::uint32_t>(total);
  return total > 0;
}

namespace {

// 0, or the reason the bytes could not all be written.
int writeAll(const ImageFileCalls& calls, int fd, const std::uint8_t* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = calls.write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies everything after the image out of the old file; 0 or the reason.
int copyTail(const ImageFileCalls& calls, int from, int to) {
  off_t at = lseek(from, kRomSize, SEEK_SET);
  if (at != kRomSize) return at < 0 ? errno : EIO;
  std::uint8_t buffer[16384];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int error = writeAll(calls, to, buffer, static_cast<std::size_t>(n))) return error;
  }
}

mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

constexpr char kTemporaryMark[] = ".saving-";
constexpr std::size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr std::size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

bool isTemplateCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".BASE.saving-" and six of mkstemp's characters, nothing more.
bool isTemporaryName(const char* name, const std::string& base) {
  std::size_t length = std::strlen(name);
  if (length != 1 + base.size() + kTemporaryMarkLength + kTemporaryRandomLength) return false;
  if (name[0] != '.' || base.compare(0, base.size(), name + 1, base.size()) != 0) return false;
  const char* mark = name + 1 + base.size();
  if (std::strncmp(mark, kTemporaryMark, kTemporaryMarkLength) != 0) return false;
  for (const char* c = mark + kTemporaryMarkLength; *c; ++c)
    if (!isTemplateCharacter(*c)) return false;
  return true;
}

// A save that was killed leaves its temporary file behind. Only what such a save could have
// made goes: a regular file of ours under exactly that pattern, with no other name.
void removeLeftoverTemporaries(const std::string& directory, const std::string& base) {
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return;
  const int dirFd = dirfd(listing);
  while (dirent* entry = readdir(listing)) {
    if (!isTemporaryName(entry->d_name, base)) continue;
    struct stat info;
    if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1) continue;
    unlinkat(dirFd, entry->d_name, 0);
  }
  closedir(listing);
}

// The reason a target cannot be replaced, or 0.
int refusal(const struct stat& old, const char* target) {
  if (S_ISDIR(old.st_mode)) return EISDIR;
  if (!S_ISREG(old.st_mode)) return EINVAL;
  // A file marked read-only stays untouched, whoever saves.
  if ((old.st_mode & 0222) == 0) return EACCES;
  if (access(target, W_OK) != 0) return errno;
  return 0;
}

}  // namespace

const ImageFileCalls kSystemFileCalls = {mkstemp, ::write};

void saveFailureText(int error, char* out, std::size_t capacity) {
  // The system's own words, never translated: the program speaks English throughout.
  const char* reason = strerrordesc_np(error);
  std::snprintf(out, capacity, "%s%s", kSaveFailedPrefix, reason ? reason : "Unknown error");
}

int writeImageAtomically(const BufferPool& pool, const char* path, const ImageFileCalls& calls) {
  if (path == nullptr || path[0] == '\0') return ENOENT;
  // A link is followed, so the file it names is replaced and the link stays.
  std::string target = path;
  if (char* real = realpath(path, nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists)
    if (int error = refusal(old, target.c_str())) return error;

  std::string::size_type slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  removeLeftoverTemporaries(directory, base);

  int oldFd = -1;
  if (exists && old.st_size > kRomSize) {
    oldFd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (oldFd < 0) return errno;
  }

  std::string temporary = (slash == std::string::npos ? std::string() : directory) + "." + base +
                          kTemporaryMark + std::string(kTemporaryRandomLength, 'X');
  int fd = calls.makeTemporary(temporary.data());
  if (fd < 0) {
    int error = errno;
    if (oldFd >= 0) close(oldFd);
    return error;
  }
  // The new file takes the old one's owner where allowed, and its mode.
  if (exists && fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not the owner's to give: the file stays the saver's, as a fresh file would.
  }
  int error = fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(calls, fd, pool.bytes, kRomSize);
  if (oldFd >= 0) {
    if (error == 0) error = copyTail(calls, oldFd, fd);
    close(oldFd);
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename itself reaches the disk with the directory.
  int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 0;
}
