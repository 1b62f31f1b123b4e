// Dialog natives: "OpenFile" and "SaveFile" (ChosenFilePath), "MsgBox".
#include <cstring>

#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "bindings/natives.h"
#include "bindings/stripped_text.h"
#include "editor/editor_context.h"
#include "platform/ui.h"
#include "script/argument_readings.h"
#include "script/script_engine.h"

namespace {

// Runs the file dialogs and message boxes of scripts around one shared buffer, chosenFilePath.
// chooseFile first stores the pattern there, then replaces it with the path the user picks, which
// the import and graph natives read later. A text over 511 characters is cut to fit its NUL.
void setChosenPath(BindingsContext& context, const char* text) {
  std::size_t n = std::strlen(text);
  if (n > kChosenFilePathSize - 1) n = kChosenFilePathSize - 1;
  std::memmove(context.natives.chosenFilePath, text, n);
  context.natives.chosenFilePath[n] = '\0';
}

double chooseFile(BindingsContext& context, const NativeArgs& args, bool save) {
  const char* given = argumentText(args, 1);
  const char* pattern = given[0] ? strippedText(context, given) : "*.bin";
  // Stored before the Ui is tested, so the pattern replaces an earlier path even when no dialog
  // can open.
  setChosenPath(context, pattern);
  if (!context.editor.ui) return 0;
  platform::FileDialogRequest request;
  request.save = save;
  request.filterText = context.natives.chosenFilePath;
  request.pattern = context.natives.chosenFilePath;
  request.initialName = context.natives.chosenFilePath;
  request.mustExist = !save;
  request.confirmOverwrite = false;
  // The answer needs its own buffer, since the request's three texts point into chosenFilePath
  // while the dialog runs.
  char chosen[kChosenFilePathSize];
  if (!context.editor.ui->chooseFile(request, chosen, sizeof chosen)) return 0;  // keeps the pattern
  setChosenPath(context, chosen);
  // The script gets a reference to the shared buffer, so the next choice changes what it refers
  // to.
  return nativeTextReference(context.editor.engine, context.natives.chosenFilePath);
}

}  // namespace

double nativeOpenFile(BindingsContext& context, const NativeArgs& args) {
  return chooseFile(context, args, false);
}
double nativeSaveFile(BindingsContext& context, const NativeArgs& args) {
  return chooseFile(context, args, true);
}

double nativeMsgBox(BindingsContext& context, const NativeArgs& args) {
  if (platform::Ui* ui = context.editor.ui)
    ui->messageBox(argumentText(args, 0), argumentText(args, 1), platform::Buttons::Ok,
                   platform::Icon::None);
  return 0;
}
