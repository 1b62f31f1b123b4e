// Open, Close, Save and Save As of the one ROM document.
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

#include "editor/edit_history.h"
#include "editor/map_view.h"
#include "editor/reference_rom.h"
#include "platform/main_window.h"
#include "platform/ui.h"
#include "script/script_engine.h"
#include "bindings/script_items.h"
#include "shell/app.h"

namespace {

void tell(App& app, const char* text, const char* caption = "") {
  if (app.ui) app.ui->messageBox(text, caption, platform::Buttons::Ok, platform::Icon::None);
}

void setTitle(App& app, const char* title) {
  if (app.window) app.window->setTitle(title);
}

void repaintGrids(App& app, bool erase) {
  if (app.window == nullptr) return;
  for (int view = 0; view < kMapViewCount; ++view) app.window->repaintGrid(view, erase);
}


// Reads the file at `path` into the image and runs what Open runs after its dialog.
bool loadDocument(App& app, const char* path);

// What every Open does first: the open document closes; false when the user abandons that
// Close, which abandons the Open with it.
bool leaveForOpen(App& app) {
  RomDocument& document = app.document;
  endOpenGesture(app);
  if (document.open && !closeDocument(app)) return false;
  endComparison(app);  // a comparison belongs to the document it was started on
  document.saved = false;
  return true;
}

void setPath(RomDocument& document, const char* path) {
  std::snprintf(document.path, sizeof document.path, "%s", path);
}

// Reads up to 32768 bytes from the start of the file. False on a read error, for anything but
// a regular file, and for an empty file, which holds no image at all.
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

bool writeSaved(App& app, const char* path) {
  int error = writeImageAtomically(app.document.pool, path, *app.document.fileCalls);
  app.document.saved = error == 0;
  if (error != 0) {
    char text[256];
    saveFailureText(error, text, sizeof text);
    tell(app, text, kDocumentCaption);
  }
  return error == 0;
}

void tellNoRomOpen(App& app) { tell(app, kNoRomOpen, kDocumentCaption); }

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

bool chooseRomFile(App& app, bool save, char (&path)[kDialogPathCapacity]) {
  if (app.ui == nullptr) return false;
  platform::FileDialogRequest request;
  request.save = save;
  request.filterText = "Rom Files *.bin";
  request.pattern = "*.bin";
  request.initialName = "*.bin";
  request.mustExist = !save;
  request.confirmOverwrite = save;
  return app.ui->chooseFile(request, path, kDialogPathCapacity) && path[0] != '\0';
}

bool documentOpen(const App& app) { return app.document.open; }

void markDocumentEdited(App& app) { app.document.saved = false; }

bool openDocument(App& app) {
  if (!leaveForOpen(app)) return false;
  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, false, chosen)) return false;
  return loadDocument(app, chosen);
}

bool openDocumentAt(App& app, const char* path) {
  if (!leaveForOpen(app)) return false;
  if (path == nullptr || path[0] == '\0') return false;
  return loadDocument(app, path);
}

namespace {

bool loadDocument(App& app, const char* path) {
  RomDocument& document = app.document;
  setPath(document, path);

  // The image is read aside first, so a failed read leaves the pool as it was.
  static std::uint8_t image[kRomSize];
  std::uint32_t bytesRead = 0;
  // Without blocking, so a named pipe with no writer is refused instead of hanging the program;
  // a regular file reads the same either way.
  int fd = open(document.path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 || !readImage(fd, image, bytesRead)) {
    // Not a document: a later Save must not write an image over a file that was never read.
    if (fd >= 0) close(fd);
    document.path[0] = '\0';
    tell(app, "Failed to open");
    return false;
  }
  document.readHandle = fd;
  document.open = true;
  document.bytesRead = bytesRead;
  // A short file leaves the image bytes beyond its end as they were.
  std::memcpy(document.pool.bytes, image, bytesRead);

  // The logged air-fuel ratio belongs to the ROM it was logged on.
  clearAfrLog(app.live.afr);
  callByName(app.engine, "open");
  bindAllFromHooks(app);
  populateAll(app);
  repaintGrids(app, true);
  if (app.window) {
    app.window->repaintMain(true);
    app.window->layOutPages();
  }
  char title[kDocumentPathCapacity + 16];
  std::snprintf(title, sizeof title, "Karvelo - %s", document.path);
  setTitle(app, title);
  // The history of an earlier ROM must never be restored into this one.
  resumeSnapshots(app);
  startHistory(app);
  return true;
}

}  // namespace

bool closeDocument(App& app) {
  RomDocument& document = app.document;
  endOpenGesture(app);
  const bool wasSuspended = app.history.suspended;
  suspendSnapshots(app);
  if (document.open && !document.saved && app.ui) {
    platform::Answer answer = app.ui->messageBox(kSaveQuestion, kSaveQuestionCaption,
                                                 platform::Buttons::YesNoCancel,
                                                 platform::Icon::None);
    if (answer == platform::Answer::Yes) saveDocumentAs(app);
    // Cancel, or a Save As that was cancelled or failed: nothing closes, nothing is lost.
    if (answer == platform::Answer::Cancel || (answer == platform::Answer::Yes && !document.saved)) {
      if (!wasSuspended) resumeSnapshots(app);
      return false;
    }
  }
  callByName(app.engine, "close");
  endComparison(app);
  if (document.readHandle >= 0) close(document.readHandle);
  document.readHandle = -1;
  document.path[0] = '\0';
  clearPool(document.pool);
  document.open = false;
  document.bytesRead = 0;
  repaintGrids(app, true);
  destroyAllItems(app);
  setTitle(app, "Karvelo - Closed");
  return true;
}

bool saveDocument(App& app) {
  if (!app.document.open) {
    tellNoRomOpen(app);
    return false;
  }
  endOpenGesture(app);
  callByName(app.engine, "save");
  dumpAll(app);
  return writeSaved(app, app.document.path);
}

bool saveDocumentAs(App& app) {
  if (!app.document.open) {
    tellNoRomOpen(app);
    return false;
  }
  endOpenGesture(app);
  callByName(app.engine, "save");
  dumpAll(app);
  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, true, chosen)) return false;
  setPath(app.document, chosen);
  writeSaved(app, app.document.path);
  return true;
}
