// karvelo-batch: the headless front end. Starts in the current directory as Karvelo does,
// then runs its actions in command-line order; every message box is printed as one line.
#include <cstdio>
#include <memory>

#include "shell/batch/batch_actions.h"

namespace {

int usage(const char* problem) {
  std::fprintf(stderr, "karvelo-batch: %s\nusage: karvelo-batch [ACTION ...]\n", problem);
  for (int i = 0; i < kBatchActionCount; ++i) std::fprintf(stderr, "  %s\n", kBatchActions[i].usage);
  std::fprintf(stderr,
               "printed lines:\n"
               "  CAPTION<TAB>TEXT   a message box, as shown\n"
               "  view<TAB>FILE      a file handed to the default viewer (asm.log after a failed "
               "assembly)\n");
  return 2;
}

// The desktop services as karvelo-batch offers them: the memory forms, plus one printed line
// for every file handed to the default viewer, so a run shows what a user would see open.
class PrintingUi final : public platform::Ui {
 public:
  explicit PrintingUi(platform::MemoryUi& inner) : inner_(inner) {}
  platform::Answer messageBox(std::string_view text, std::string_view caption,
                              platform::Buttons buttons, platform::Icon icon) override {
    return inner_.messageBox(text, caption, buttons, icon);
  }
  bool chooseFile(const platform::FileDialogRequest& request, char* path,
                  std::size_t capacity) override {
    return inner_.chooseFile(request, path, capacity);
  }
  void setClipboardText(std::string_view text) override { inner_.setClipboardText(text); }
  std::size_t clipboardText(char* out, std::size_t capacity) override {
    return inner_.clipboardText(out, capacity);
  }
  void openWithDefaultViewer(std::string_view path) override {
    inner_.openWithDefaultViewer(path);
    std::printf("view\t%.*s\n", static_cast<int>(path.size()), path.data());
    std::fflush(stdout);
  }

 private:
  platform::MemoryUi& inner_;
};

}  // namespace

int main(int argc, char** argv) {
  // The whole command line is checked before anything starts.
  for (int i = 1; i < argc;) {
    const BatchAction* action = findBatchAction(argv[i]);
    if (!action) return usage("unknown action");
    int taken = argumentsTaken(*action, argv + i + 1, argc - i - 1);
    if (argc - i - 1 < taken) return usage("missing argument");
    if (action->accepts && !action->accepts(argv + i + 1)) return usage("bad argument");
    i += 1 + taken;
  }

  std::unique_ptr<App> app = newApp();
  if (!app) {
    std::fputs("not enough memory to start\n", stderr);
    return 1;
  }
  platform::MemoryUi ui;
  PrintingUi printingUi(ui);
  platform::MemoryMainWindow window;
  platform::MemoryControls controls;
  app->ui = &printingUi;
  app->window = &window;
  app->controls = &controls;
  ui.onBox = [](const platform::ShownBox& box) {
    std::printf("%s\t%s\n", box.caption.c_str(), box.text.c_str());
    std::fflush(stdout);
  };
  BatchContext context{*app, ui, window, controls, stdout};

  startApp(*app);
  // The main window's pages, as the desktop builds them after the scripts ran.
  buildPages(*app);
  createHeadlessGridPages(*app);
  int status = 0;
  for (int i = 1; i < argc && status == 0 && !context.ended;) {
    const BatchAction* action = findBatchAction(argv[i]);
    status = action->handler(context, argv + i + 1);
    i += 1 + argumentsTaken(*action, argv + i + 1, argc - i - 1);
  }
  finishApp(*app);
  return status;
}
