// karvelo-batch: the headless front end.
#include <memory>

#include "platform/memory/memory_ui.h"
#include "shell/app.h"

int main() {
  auto app = std::make_unique<App>();
  platform::MemoryUi ui;
  app->ui = &ui;
  startApp(*app);
  finishApp(*app);
  return 0;
}
