// Open, Close, Save and Save As of the one ROM document.
#include "rom/rom_document.h"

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
#include "script/script_items.h"
#include "shell/app.h"

namespace {

void tell(App& app, const char* text) {
  if (app.ui) app.ui->messageBox(text, "", platform::Buttons::Ok, platform::Icon::None);
}

void setTitle(App& app, const char* title) {
  if (app.window) app.window->setTitle(title);
}

void repaintGrids(App& app, bool erase) {
  if (app.window == nullptr) return;
  for (int view = 0; view < kMapViewCount; ++view) app.window->repaintGrid(view, erase);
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

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies everything after the image out of the old file.
bool copyTail(int from, int to) {
  if (lseek(from, kRomSize, SEEK_SET) != kRomSize) return false;
  std::uint8_t buffer[16384];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(to, buffer, static_cast<std::size_t>(n))) return false;
  }
}

mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool writeSaved(App& app, const char* path) {
  bool written = path[0] != '\0' && writeImageAtomically(app.document.pool, path);
  app.document.saved = written;
  if (!written) tell(app, "Failed to save");
  return written;
}

}  // namespace

bool writeImageAtomically(const BufferPool& pool, const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  // A link is followed, so the file it names is replaced and the link stays.
  std::string target = path;
  if (char* real = realpath(path, nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  // A file marked read-only stays untouched, whoever saves.
  if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 ||
                 access(target.c_str(), W_OK) != 0))
    return false;

  int oldFd = -1;
  if (exists && old.st_size > kRomSize) {
    oldFd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (oldFd < 0) return false;
  }

  std::string::size_type slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = (slash == std::string::npos ? std::string() : directory) + "." + base +
                          ".saving-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    if (oldFd >= 0) close(oldFd);
    return false;
  }
  // The new file takes the old one's owner where allowed, and its mode.
  if (exists && fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not the owner's to give: the file stays the saver's, as a fresh file would.
  }
  bool ok = fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) == 0;
  ok = ok && writeAll(fd, pool.bytes, kRomSize);
  if (oldFd >= 0) {
    ok = ok && copyTail(oldFd, fd);
    close(oldFd);
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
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
  RomDocument& document = app.document;
  if (document.open) closeDocument(app);
  endComparison(app);  // a comparison belongs to the document it was started on
  document.saved = false;

  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, false, chosen)) return false;
  setPath(document, chosen);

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
  clearHistory(app);
  resumeSnapshots(app);
  return true;
}

bool closeDocument(App& app) {
  RomDocument& document = app.document;
  suspendSnapshots(app);
  if (document.open && !document.saved && app.ui) {
    platform::Answer answer = app.ui->messageBox(kSaveQuestion, "Wait!", platform::Buttons::YesNo,
                                                 platform::Icon::None);
    if (answer == platform::Answer::Yes) saveDocumentAs(app);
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
  callByName(app.engine, "save");
  dumpAll(app);
  return writeSaved(app, app.document.path);
}

bool saveDocumentAs(App& app) {
  callByName(app.engine, "save");
  dumpAll(app);
  char chosen[kDialogPathCapacity] = {};
  if (!chooseRomFile(app, true, chosen)) return false;
  setPath(app.document, chosen);
  writeSaved(app, app.document.path);
  return true;
}
