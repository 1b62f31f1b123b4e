// The natives that reach the assembler: "assemble" patches a source into the pool, "GetSymbol"
// reads a symbol back.
#include <cstring>
#include <string>
#include <string_view>

#include "bindings/natives.h"
#include "bindings/stripped_text.h"
#include "platform/ui.h"
#include "rom/buffer_pool.h"
#include "script/argument_readings.h"
#include "shell/app.h"
#include "zendrik.h"

namespace {

constexpr const char* kFailedFormat =
    "Failed to assemble file %s, this can potentially cause ecu failure";
constexpr const char* kFailedCaption = "Error";
constexpr const char* kAssemblerLog = "asm.log";
constexpr int kImageBytes = 32768;

void showFailure(App& app, const char* sourceAsArrived) {
  // The source text goes in as text, never as a format.
  std::string_view format(kFailedFormat);
  std::size_t at = format.find("%s");
  std::string text;
  text.append(format.substr(0, at)).append(sourceAsArrived).append(format.substr(at + 2));
  app.ui->messageBox(text, kFailedCaption, platform::Buttons::Ok, platform::Icon::Warning);
  app.ui->openWithDefaultViewer(kAssemblerLog);
}

}  // namespace

double nativeGetSymbol(App& app, const NativeArgs& args) {
  return getsymvalue(strippedText(app, args.text[0]));
}

double nativeAssemble(App& app, const NativeArgs& args) {
  const char* source = strippedText(app, args.text[0]);
  std::int32_t destination = integerReading(args.text[1]);
  // The library copies its image even after counted errors: it assembles into a buffer of
  // our own, and only a success reaches the ROM image.
  unsigned char image[kImageBytes] = {};
  int result = assemble(image, source);
  if (result > 0 && poolRangeValid(destination, result)) {
    std::memcpy(byteAt(app.document.pool, destination), image, static_cast<std::size_t>(result));
    return 0;
  }
  showFailure(app, args.text[0]);
  return 0;
}
