// Ui on Qt: owner-less modal message boxes and file dialogs (their nested event loop keeps
// timers and paints running), the system clipboard, the desktop's default viewer.
#pragma once

#include "platform/ui.h"

class QFont;
class QString;

namespace platform {

// The least width of a message box whose title bar shows `caption` (the program's name when it
// is empty) whole, in a box of `font`.
int captionWidth(const QFont& font, const QString& caption);

class QtUi final : public Ui {
 public:
  Answer messageBox(std::string_view text, std::string_view caption, Buttons buttons,
                    Icon icon) override;
  bool chooseFile(const FileDialogRequest& request, char* path, std::size_t capacity) override;
  void setClipboardText(std::string_view text) override;
  std::size_t clipboardText(char* out, std::size_t capacity) override;
  void openWithDefaultViewer(std::string_view path) override;
};

}  // namespace platform
