// A whole desktop program in a fresh current directory: App, session and main window, with
// message boxes and file dialogs answered by the memory form and the system clipboard.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/memory/memory_ui.h"
#include "platform/qt/qt_ui.h"
#include "shell/app.h"
#include "shell/qt/desktop_session.h"
#include "shell/qt/karvelo_window.h"
#include "support/temp_dir.h"

// Runs `act` on the next modal window once it is on screen (polled, so a slow dialog is
// not missed); gives up after twenty seconds.
void whenModal(std::function<void(QWidget*)> act);

// Boxes and dialogs from a queue (so tests answer them), the clipboard of the desktop.
class TestUi final : public platform::Ui {
 public:
  platform::Answer messageBox(std::string_view text, std::string_view caption,
                              platform::Buttons buttons, platform::Icon icon) override {
    if (!realBoxes) return memory.messageBox(text, caption, buttons, icon);
    platform::ShownBox box{std::string(text), std::string(caption), buttons, icon};
    if (memory.onBox) memory.onBox(box);
    memory.boxes.push_back(std::move(box));
    return qt.messageBox(text, caption, buttons, icon);
  }
  bool chooseFile(const platform::FileDialogRequest& request, char* path,
                  std::size_t capacity) override {
    return memory.chooseFile(request, path, capacity);
  }
  void setClipboardText(std::string_view text) override { qt.setClipboardText(text); }
  std::size_t clipboardText(char* out, std::size_t capacity) override {
    return qt.clipboardText(out, capacity);
  }
  void openWithDefaultViewer(std::string_view path) override { memory.openWithDefaultViewer(path); }

  platform::MemoryUi memory;
  platform::QtUi qt;
  bool realBoxes = false;  // boxes on screen, answered by clicks; still recorded in memory
};

// Maps of the test ROM: Fuel Lo with 4 columns and 3 rows at 0x100, multipliers 4 (so a cell
// shows its byte), map-sensor axis bytes 10, 20, 30, 40, rpm axis bytes 0, 64, 128.
extern const char kTestMaps[];

class Desktop {
 public:
  Desktop() : app(std::make_unique<App>()) {}
  ~Desktop() { finish(); }

  // Writes "autoexec.txt" (when given), starts the program and shows its window.
  KarveloWindow& start(const std::string& autoexec = {});
  // The program's end: the window goes, then the last Close.
  void finish();

  // A 32768-byte ROM with the test maps' bytes, opened through File, Open.
  void openTestRom(const std::string& name = "test.bin");
  // Boxes shown with this text.
  int boxesWith(const std::string& text) const;
  double variable(const char* name) const;
  double call(const char* name);

  KarveloWindow& window() { return *session->window(); }

  TempDir dir;
  std::unique_ptr<App> app;
  TestUi ui;
  std::unique_ptr<DesktopSession> session;
};
