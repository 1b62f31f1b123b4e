// Panel file writer and reader.
#include "livedata/panel_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui.h"

namespace {

void put32(std::uint8_t* at, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
  at[2] = static_cast<std::uint8_t>(v >> 16);
  at[3] = static_cast<std::uint8_t>(v >> 24);
}

std::int32_t get32(const std::uint8_t* at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) |
                                   static_cast<std::uint32_t>(at[1]) << 8 |
                                   static_cast<std::uint32_t>(at[2]) << 16 |
                                   static_cast<std::uint32_t>(at[3]) << 24);
}

// Where the reader's bytes come from: a file, or memory. read() gives the bytes delivered
// (fewer at the end, none after it), -1 when the transfer fails.
struct ByteSource {
  int fd = -1;
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0, at = 0;

  long read(std::uint8_t* out, std::size_t n) {
    if (fd < 0) {
      std::size_t take = length - at < n ? length - at : n;
      if (take) std::memcpy(out, bytes + at, take);
      at += take;
      return static_cast<long>(take);
    }
    std::size_t got = 0;
    while (got < n) {
      ssize_t r = ::read(fd, out + got, n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return -1;
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return static_cast<long>(got);
  }
};

// Reads the file's fields over the overlay in file order; false when a transfer failed.
bool readPanels(GraphOverlay& overlay, ByteSource& source) {
  std::uint8_t word[4];
  for (std::int32_t* field : {&overlay.rowCount, &overlay.scrollOffset}) {
    put32(word, *field);
    if (source.read(word, sizeof word) < 0) return false;
    *field = get32(word);
  }
  // Static, not thread-local: a thread-local table is zeroed by every thread that starts (Qt's
  // helper threads too). Panel files are read and written on the program's one thread.
  static std::uint8_t record[kPanelRecordSize];
  for (GraphPanel& panel : overlay.panels) {
    encodePanelRecord(panel, record);  // what the file does not hold keeps its value
    if (source.read(record, sizeof record) < 0) return false;
    decodePanelRecord(record, panel);
  }
  return true;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// The bytes of `path` after the panels, copied to the end of `fd`.
bool copyTail(const char* path, int fd) {
  int in = ::open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno == ENOENT;
  bool ok = lseek(in, static_cast<off_t>(kPanelFileSize), SEEK_SET) >= 0;
  std::uint8_t buffer[65536];
  while (ok) {
    ssize_t r = ::read(in, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ok = r == 0;
      break;
    }
    ok = writeAll(fd, buffer, static_cast<std::size_t>(r));
  }
  ::close(in);
  return ok;
}

void showFailure(platform::Ui* ui, const char* text) {
  if (ui) ui->messageBox(text, "", platform::Buttons::Ok, platform::Icon::None);
}

}  // namespace

void encodePanelRecord(const GraphPanel& panel, std::uint8_t* record) {
  const std::int32_t head[12] = {panel.x,           panel.y,           panel.width,
                                 panel.height,      panel.backgroundAlpha,
                                 panel.backgroundR, panel.backgroundG, panel.backgroundB,
                                 panel.foregroundR, panel.foregroundG, panel.foregroundB,
                                 panel.lineSpacing};
  for (int i = 0; i < 12; ++i) put32(record + 4 * i, head[i]);
  std::uint8_t* at = record + kRecordHistory;
  for (int k = 0; k < kGraphInputCount; ++k)
    for (int i = 0; i < kGraphHistoryLength; ++i, at += 4) put32(at, panelSample(panel, k, i));
  put32(record + kRecordHistoryMarker, panel.historyLengthMarker);
  std::memcpy(record + kRecordEnabled, panel.enabled, kGraphInputCount);
  // Alignment and the drawing-object slots mean nothing outside this process.
  std::memset(record + kRecordEnabled + kGraphInputCount, 0,
              kRecordEnabledCount - (kRecordEnabled + kGraphInputCount));
  put32(record + kRecordEnabledCount, panel.enabledCount);
}

void decodePanelRecord(const std::uint8_t* record, GraphPanel& panel) {
  std::int32_t* head[12] = {&panel.x,           &panel.y,           &panel.width,
                            &panel.height,      &panel.backgroundAlpha,
                            &panel.backgroundR, &panel.backgroundG, &panel.backgroundB,
                            &panel.foregroundR, &panel.foregroundG, &panel.foregroundB,
                            &panel.lineSpacing};
  for (int i = 0; i < 12; ++i) *head[i] = get32(record + 4 * i);
  const std::uint8_t* at = record + kRecordHistory;
  panel.newest = 0;
  for (int k = 0; k < kGraphInputCount; ++k)
    for (int i = 0; i < kGraphHistoryLength; ++i, at += 4) panel.history[k][i] = get32(at);
  panel.historyLengthMarker = get32(record + kRecordHistoryMarker);
  std::memcpy(panel.enabled, record + kRecordEnabled, kGraphInputCount);
  panel.enabledCount = get32(record + kRecordEnabledCount);
}

void savePanels(const GraphOverlay& overlay, const char* path, platform::Ui* ui) {
  if (!path || !*path) {
    showFailure(ui, "Failed to save");
    return;
  }
  // The new content goes to a file beside the old one and replaces it only when complete.
  // Where nothing can be made beside it (a directory we may not write), the file itself is
  // written from its start, as the format always allowed.
  std::string temporary = std::string(path) + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  const bool inPlace = fd < 0;
  bool ok = true;
  if (inPlace) {
    fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      showFailure(ui, "Failed to save");
      return;
    }
  } else {
    struct stat existing{};
    mode_t mode;
    if (::stat(path, &existing) == 0) {
      mode = existing.st_mode & 07777;
    } else {
      mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    ok = fchmod(fd, mode) == 0;
  }

  std::uint8_t word[8];
  put32(word, overlay.rowCount);
  put32(word + 4, overlay.scrollOffset);
  ok = ok && writeAll(fd, word, sizeof word);
  static std::uint8_t record[kPanelRecordSize];  // static for the reason readPanels gives
  for (const GraphPanel& panel : overlay.panels) {
    if (!ok) break;
    encodePanelRecord(panel, record);
    ok = writeAll(fd, record, sizeof record);
  }
  if (!inPlace) {
    ok = ok && copyTail(path, fd);
    ok = ok && fsync(fd) == 0;
  }
  ok = ::close(fd) == 0 && ok;
  if (!inPlace) {
    ok = ok && ::rename(temporary.c_str(), path) == 0;
    if (!ok) ::unlink(temporary.c_str());
  }
  if (!ok) showFailure(ui, "Failed to save");
}

void loadPanels(GraphOverlay& overlay, const char* path, platform::Ui* ui) {
  int fd = path && *path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0 && path && *path && errno == ENOENT) {
    int created = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (created >= 0) {
      ::close(created);
      return;  // an empty file holds nothing to load
    }
  }
  if (fd < 0) {
    showFailure(ui, "Failed to load");
    return;
  }
  ByteSource source;
  source.fd = fd;
  bool ok = readPanels(overlay, source);
  ::close(fd);
  if (!ok) showFailure(ui, "Failed to load");
}

void loadPanelBytes(GraphOverlay& overlay, const std::uint8_t* bytes, std::size_t length) {
  ByteSource source;
  source.bytes = bytes;
  source.length = length;
  readPanels(overlay, source);
}
