// In-memory Ui for tests and karvelo-batch: queued dialog answers, a text clipboard, and a
// record of every box shown and every file handed to the default viewer.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform {

struct ShownBox {
  std::string text;
  std::string caption;
  Buttons buttons;
  Icon icon;
};

class MemoryUi final : public Ui {
 public:
  Answer messageBox(std::string_view text, std::string_view caption, Buttons buttons,
                    Icon icon) override;
  bool chooseFile(const FileDialogRequest& request, char* path, std::size_t capacity) override;
  void setClipboardText(std::string_view text) override;
  std::size_t clipboardText(char* out, std::size_t capacity) override;
  void openWithDefaultViewer(std::string_view path) override;

  // The next Yes/No (or Yes/No/Cancel, OK/Cancel) box gets this answer; none queued: No
  // (Cancel for OK/Cancel). OK-only boxes take no answer.
  void queueAnswer(Answer answer) { answers_.push_back(answer); }
  // The next file dialog picks this path exactly as given; none queued: cancelled.
  void queueFile(std::string path) { files_.push_back(std::move(path)); }

  // Called for every box as it is shown (karvelo-batch prints it).
  std::function<void(const ShownBox&)> onBox;

  std::vector<ShownBox> boxes;
  std::vector<FileDialogRequest> dialogs;  // views into the caller's texts: check them at once
  std::vector<std::string> dialogPatterns;
  std::vector<std::string> viewed;
  std::string clipboard;

 private:
  std::deque<Answer> answers_;
  std::deque<std::string> files_;
};

}  // namespace platform
