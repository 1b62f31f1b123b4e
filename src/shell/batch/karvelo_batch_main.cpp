// karvelo-batch: the headless front end. Starts in the current directory as Karvelo does,
// then runs its actions in command-line order; every message box is printed as one line.
#include <cstdio>
#include <memory>

#include "shell/batch/batch_actions.h"

namespace {

int usage(const char* problem) {
  std::fprintf(stderr, "karvelo-batch: %s\nusage: karvelo-batch [ACTION ...]\n", problem);
  for (int i = 0; i < kBatchActionCount; ++i) std::fprintf(stderr, "  %s\n", kBatchActions[i].usage);
  return 2;
}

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

  auto app = std::make_unique<App>();
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  platform::MemoryControls controls;
  app->ui = &ui;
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
