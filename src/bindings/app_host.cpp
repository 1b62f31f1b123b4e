// The App as the script engine's host.
#include "bindings/app_host.h"

#include "platform/ui.h"
#include "shell/app.h"

namespace {

// Carries engine errors to the App's message box: the context stored by appScriptHost comes back
// here to be cast, and without a Ui the text is dropped.
void errorBox(void* context, const char* text) {
  App& app = *static_cast<App*>(context);
  if (app.ui) app.ui->messageBox(text, "Error", platform::Buttons::Ok, platform::Icon::None);
}

}  // namespace

ScriptHost appScriptHost(App& app) {
  ScriptHost host;
  host.context = &app;
  host.errorBox = errorBox;
  return host;
}
