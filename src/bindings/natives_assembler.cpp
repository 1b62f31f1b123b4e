// The natives that reach the assembler: "assemble" patches a source into the pool, "GetSymbol"
// reads a symbol back.
#include <cstring>
#include <string>
#include <string_view>

#include "bindings/bindings_context.h"
#include "bindings/natives.h"
#include "bindings/stripped_text.h"
#include "editor/editor_context.h"
#include "platform/ui.h"
#include "rom/buffer_pool.h"
#include "rom/rom_document.h"
#include "script/argument_readings.h"
#include "zendrik.h"

namespace {

constexpr const char* kFailedFormat =
    "Failed to assemble file %s, this can potentially cause ecu failure";
constexpr const char* kFailedCaption = "Error";
constexpr const char* kAssemblerLog = "asm.log";
constexpr int kImageBytes = 32768;

void showFailure(BindingsContext& context, const char* sourceAsArrived) {
  // The source text goes in as text, never as a format.
  std::string_view format(kFailedFormat);
  std::size_t at = format.find("%s");
  std::string text;
  text.append(format.substr(0, at)).append(sourceAsArrived).append(format.substr(at + 2));
  platform::Ui& ui = *context.editor.ui;
  ui.messageBox(text, kFailedCaption, platform::Buttons::Ok, platform::Icon::Warning);
  ui.openWithDefaultViewer(kAssemblerLog);
}

}  // namespace

double nativeGetSymbol(BindingsContext& context, const NativeArgs& args) {
  return getsymvalue(strippedText(context, argumentText(args, 0)));
}

double nativeAssemble(BindingsContext& context, const NativeArgs& args) {
  const char* source = strippedText(context, argumentText(args, 0));
  std::int32_t destination = integerArgument(args, 1);
  // The library copies its image even after counted errors: it assembles into a buffer of
  // our own, and only a success reaches the ROM image.
  unsigned char image[kImageBytes] = {};
  int result = assemble(image, source);
  if (result > 0 && poolRangeValid(destination, result)) {
    std::memcpy(byteAt(context.editor.document.pool, destination), image,
                static_cast<std::size_t>(result));
    return 0;
  }
  showFailure(context, argumentText(args, 0));
  return 0;
}
