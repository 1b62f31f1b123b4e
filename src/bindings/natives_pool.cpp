// Natives over the buffer pool: "ImportTable" and the byte, word and float natives. An index
// outside the pool reads 0 and writes nothing, with a "script.log" line.
#include "bindings/natives.h"
#include "platform/ui.h"
#include "rom/import_table.h"
#include "script/argument_readings.h"
#include "shell/app.h"

#include <cinttypes>
#include <cstdio>

namespace {

BufferPool& pool(App& app) { return app.document.pool; }

void logOutOfRange(App& app, std::int64_t index) {
  char number[24];
  std::snprintf(number, sizeof number, "%" PRId64, index);
  scriptLog(app.engine, "Error: buffer index out of range: ", number);
}

// Passes `ok` through, logging the index when the access fell outside the pool.
bool checked(App& app, bool ok, std::int64_t index) {
  if (!ok) logOutOfRange(app, index);
  return ok;
}

}  // namespace

double nativeImportTable(App& app, const NativeArgs& args) {
  ImportRequest request;
  request.sourceOffset = integerReading(args.text[0]);
  request.destination = integerReading(args.text[1]);
  request.width = integerReading(args.text[2]);
  request.height = integerReading(args.text[3]);
  request.stride = integerReading(args.text[4]);
  request.clearRows = integerReading(args.text[5]);
  std::int64_t badIndex = 0;
  switch (importTable(pool(app), app.natives.chosenFilePath, request, &badIndex)) {
    case ImportResult::Imported:
      return 1;
    case ImportResult::SourceOutOfRange:
    case ImportResult::DestinationOutOfRange:
      logOutOfRange(app, badIndex);
      return 0;
    case ImportResult::NoMemory:
      if (app.ui)
        app.ui->messageBox("Error allocating memory", "ERROR", platform::Buttons::Ok,
                           platform::Icon::Error);
      return 0;
    case ImportResult::Unreadable:
      return 0;
  }
  return 0;
}

double nativeWriteByte(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  checked(app, writeByte(pool(app), index, truncatedReading(args.text[1])), index);
  return 0;
}

double nativeReadByte(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  std::uint8_t value = 0;
  checked(app, readByte(pool(app), index, value), index);
  return value;
}

double nativeWriteWord(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  checked(app, writeWord(pool(app), index, truncatedReading(args.text[1])), index);
  return 0;
}

double nativeReadWord(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  std::uint16_t value = 0;
  checked(app, readWord(pool(app), index, value), index);
  return value;
}

double nativeReadFloat(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  float value = 0;
  checked(app, readFloat(pool(app), index, value), index);
  return value;
}

double nativeWriteFloat(App& app, const NativeArgs& args) {
  std::int32_t index = truncatedReading(args.text[0]);
  double value = decimalReading(args.text[1]);
  checked(app, writeFloat(pool(app), index, toSingle(value)), index);
  return value;
}
