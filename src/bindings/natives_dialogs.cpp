// Dialog natives: "OpenFile" and "SaveFile" (ChosenFilePath), "MsgBox".
#include <cstring>

#include "bindings/natives.h"
#include "bindings/stripped_text.h"
#include "platform/ui.h"
#include "script/argument_readings.h"
#include "shell/app.h"

namespace {

void setChosenPath(App& app, const char* text) {
  std::size_t n = std::strlen(text);
  if (n > kChosenFilePathSize - 1) n = kChosenFilePathSize - 1;
  std::memmove(app.natives.chosenFilePath, text, n);
  app.natives.chosenFilePath[n] = '\0';
}

double chooseFile(App& app, const NativeArgs& args, bool save) {
  const char* pattern = args.text[1][0] ? strippedText(app, args.text[1]) : "*.bin";
  setChosenPath(app, pattern);
  if (!app.ui) return 0;
  platform::FileDialogRequest request;
  request.save = save;
  request.filterText = app.natives.chosenFilePath;
  request.pattern = app.natives.chosenFilePath;
  request.initialName = app.natives.chosenFilePath;
  request.mustExist = !save;
  request.confirmOverwrite = false;
  char chosen[kChosenFilePathSize];
  if (!app.ui->chooseFile(request, chosen, sizeof chosen)) return 0;  // keeps the pattern
  setChosenPath(app, chosen);
  return nativeTextReference(app.engine, app.natives.chosenFilePath);
}

}  // namespace

double nativeOpenFile(App& app, const NativeArgs& args) { return chooseFile(app, args, false); }
double nativeSaveFile(App& app, const NativeArgs& args) { return chooseFile(app, args, true); }

double nativeMsgBox(App& app, const NativeArgs& args) {
  if (app.ui) app.ui->messageBox(args.text[0], args.text[1], platform::Buttons::Ok, platform::Icon::None);
  return 0;
}
