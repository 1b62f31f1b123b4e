// Natives over the buffer pool: "ImportTable" and the byte, word and float natives. An index
// outside the pool reads 0 and writes nothing, with a "script.log" line.
#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "bindings/natives.h"
#include "editor/editor_context.h"
#include "platform/ui.h"
#include "rom/import_table.h"
#include "rom/rom_document.h"
#include "script/argument_readings.h"
#include "script/script_engine.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Gives scripts the buffer pool by index and imports a table from a file into it. Each access
// reports by its bool whether the index was inside the pool; checked logs a failure and the script
// simply carries on. The import reports through ImportResult instead and takes its source from
// chosenFilePath, so a path has to be chosen before it.
BufferPool& pool(BindingsContext& context) { return context.editor.document.pool; }

void logOutOfRange(BindingsContext& context, std::int64_t index) {
  // The longest 64-bit number, -9223372036854775808, takes 20 characters and a NUL.
  char number[24];
  std::snprintf(number, sizeof number, "%" PRId64, index);
  scriptLog(context.editor.engine, "Error: buffer index out of range: ", number);
}

// Passes `ok` through, logging the index when the access fell outside the pool.
bool checked(BindingsContext& context, bool ok, std::int64_t index) {
  if (!ok) logOutOfRange(context, index);
  return ok;
}

}  // namespace

double nativeImportTable(BindingsContext& context, const NativeArgs& args) {
  ImportRequest request;
  request.sourceOffset = integerArgument(args, 0);
  request.destination = integerArgument(args, 1);
  request.width = integerArgument(args, 2);
  request.height = integerArgument(args, 3);
  request.stride = integerArgument(args, 4);
  request.clearRows = integerArgument(args, 5);
  // Filled by importTable when an offset falls outside, and read only in those two cases.
  std::int64_t badIndex = 0;
  switch (importTable(pool(context), context.natives.chosenFilePath, request, &badIndex)) {
    case ImportResult::Imported:
      return 1;
    case ImportResult::SourceOutOfRange:
    case ImportResult::DestinationOutOfRange:
      // One index serves both failures, so the log line does not tell source from destination.
      logOutOfRange(context, badIndex);
      return 0;
    case ImportResult::NoMemory:
      if (context.editor.ui)
        context.editor.ui->messageBox("Error allocating memory", "ERROR", platform::Buttons::Ok,
                           platform::Icon::Error);
      return 0;
    // An unreadable file gives 0 with neither a box nor a log line, so the script has to test the
    // result.
    case ImportResult::Unreadable:
      return 0;
  }
  // Reached only by a result that none of the cases names; it keeps a return on each path.
  return 0;
}

double nativeWriteByte(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  // The write happens while checked's arguments are worked out; checked itself only logs a failed
  // one.
  checked(context, writeByte(pool(context), index, truncatedArgument(args, 1)), index);
  return 0;
}

double nativeReadByte(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  // The answer when the index is outside the pool, where a stored 0 reads the same.
  std::uint8_t value = 0;
  checked(context, readByte(pool(context), index, value), index);
  return value;
}

double nativeWriteWord(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  checked(context, writeWord(pool(context), index, truncatedArgument(args, 1)), index);
  return 0;
}

double nativeReadWord(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  // Unsigned, so a word comes back as 0 to 65535 and never as a negative number.
  std::uint16_t value = 0;
  checked(context, readWord(pool(context), index, value), index);
  return value;
}

double nativeReadFloat(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  float value = 0;
  checked(context, readFloat(pool(context), index, value), index);
  return value;
}

double nativeWriteFloat(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = truncatedArgument(args, 0);
  double value = decimalArgument(args, 1);
  checked(context, writeFloat(pool(context), index, toSingle(value)), index);
  // Returns the argument in double precision, not the stored single: 0.1 comes back as 0.1,
  // although the pool holds about 0.100000001. The same value comes back when the index was out of
  // range, so only the log tells.
  return value;
}
