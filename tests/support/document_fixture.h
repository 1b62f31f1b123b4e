// An App started on a small workspace whose hooks place the maps of the synthetic demo ROM,
// with the pages built as the main window builds them and counters for the document hooks.
#pragma once

#include <string>

#include "support/app_fixture.h"

class DocumentFixture : public AppFixture {
 public:
  // The demo ROM image as file content.
  static std::string demoImage();

  // Starts with the layout hooks, the counters `opened`, `closed`, `saved` and `extra`
  // appended, then builds the pages.
  void startWorkspace(const std::string& extra = "");
  // File, Open with the dialog answered `name` (relative to the directory).
  bool openFile(const std::string& name);
  // Writes the demo image to `name` and opens it.
  bool openDemo(const std::string& name = "a.bin");

  std::string pathOf(const std::string& name) const { return (dir.path() / name).string(); }
  // How many boxes with exactly this text were shown.
  int boxCount(const std::string& text) const;
  int saveQuestions() const;
  // A user's edit on Fuel Lo: cell [0][0] selected, keypad + (snapshot, +0.25).
  void userEdit();
};
