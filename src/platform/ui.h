// User-facing services the system asks of the desktop: message boxes, file dialogs,
// the clipboard and the default viewer. One implementation on Qt, one in memory.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A file dialog as the system asks for it; the platform supplies look and title.
struct FileDialogRequest {
  bool save = false;              // save dialog, else open dialog
  std::string_view filterText;    // display text of the only filter, e.g. "Rom Files *.bin"
  std::string_view pattern;       // its pattern, e.g. "*.bin"
  std::string_view initialName;   // what the file-name field starts with
  bool mustExist = false;         // open dialog accepts only existing files
  bool confirmOverwrite = false;  // save dialog asks before replacing a file
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Modal, without owner window; returns when the box is closed.
  virtual Answer messageBox(std::string_view text, std::string_view caption, Buttons buttons,
                            Icon icon) = 0;

  // Modal. Returns false when cancelled, or when the chosen path does not fit in capacity - 1
  // characters (the path is then empty); otherwise the chosen full path, NUL-terminated.
  virtual bool chooseFile(const FileDialogRequest& request, char* path, std::size_t capacity) = 0;

  virtual void setClipboardText(std::string_view text) = 0;
  // Copies the clipboard's plain text (NUL-terminated, cut to capacity - 1) and returns its
  // length; 0 with an empty text when the clipboard holds no text.
  virtual std::size_t clipboardText(char* out, std::size_t capacity) = 0;

  // Shows a file with the desktop's default viewer for its type.
  virtual void openWithDefaultViewer(std::string_view path) = 0;
};

}  // namespace platform
