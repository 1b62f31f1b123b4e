// Start-up and teardown of the process-wide objects, in their one order.
#include "shell/app.h"

void startApp(App& app) {
  (void)app;
}

void finishApp(App& app) {
  (void)app;
}
