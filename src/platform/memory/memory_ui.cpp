// In-memory Ui.
#include "platform/memory/memory_ui.h"

#include <cstring>

namespace platform {

Answer MemoryUi::messageBox(std::string_view text, std::string_view caption, Buttons buttons,
                            Icon icon) {
  ShownBox box{std::string(text), std::string(caption), buttons, icon};
  if (onBox) onBox(box);
  boxes.push_back(std::move(box));
  if (buttons == Buttons::Ok) return Answer::Ok;
  Answer answer = buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  return answer;
}

bool MemoryUi::chooseFile(const FileDialogRequest& request, char* path, std::size_t capacity) {
  dialogs.push_back(request);
  dialogPatterns.emplace_back(request.pattern);
  if (files_.empty() || capacity == 0) return false;
  std::string chosen = std::move(files_.front());
  files_.pop_front();
  // A cut path names another file, which Open would read or Save As overwrite: a name
  // that does not fit counts as a cancelled dialog, as on the desktop.
  if (chosen.size() >= capacity) {
    path[0] = '\0';
    return false;
  }
  std::memcpy(path, chosen.data(), chosen.size());
  path[chosen.size()] = '\0';
  return true;
}

void MemoryUi::setClipboardText(std::string_view text) { clipboard.assign(text); }

std::size_t MemoryUi::clipboardText(char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t n = clipboard.size() < capacity - 1 ? clipboard.size() : capacity - 1;
  std::memcpy(out, clipboard.data(), n);
  out[n] = '\0';
  return n;
}

void MemoryUi::openWithDefaultViewer(std::string_view path) { viewed.emplace_back(path); }

}  // namespace platform
