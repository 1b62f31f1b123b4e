// The live-data natives: the serial port, the graph overlay and its panel file, "refresh".
#include <cstring>

#include "bindings/natives.h"
#include "livedata/graph_overlay.h"
#include "livedata/panel_file.h"
#include "livedata/serial_exchange.h"
#include "platform/main_window.h"
#include "script/argument_readings.h"
#include "shell/app.h"
#include "shell/live_poll.h"

double nativeRefresh(App& app, const NativeArgs& args) {
  std::int32_t mode = integerReading(args.text[0]);
  if (mode == 3)
    invalidatePanels(app);
  else if (app.window)
    app.window->repaintMain(mode != 0);
  return 0;
}

double nativeSerialRead(App& app, const NativeArgs&) {
  const int reply = awaitOnLine(app.live.line, app.serial, app.live.link);
  return reply < 0 ? 0 : reply;  // no reply in time reads as 0
}

double nativeSerialWrite(App& app, const NativeArgs& args) {
  sendOnLine(app.live.line, app.serial, app.live.link, integerReading(args.text[0]));
  return 0;
}

double nativeSelectCom(App& app, const NativeArgs& args) {
  LiveState& live = app.live;
  selectLivePort(app.serial, app.ui, live.portSelected, live.link, live.stats, args.text[0]);
  showLinkStatus(app);
  return 0;
}

double nativeSetGraph(App& app, const NativeArgs& args) {
  std::int32_t index = integerReading(args.text[0]);
  if (index >= kGraphInputCount)
    commitRow(app);
  else
    setInputValue(app.overlay, index, toSingle(decimalReading(args.text[1])));
  return 0;
}

double nativeSetGraphPos(App& app, const NativeArgs& args) {
  std::int32_t position = integerReading(args.text[0]);
  setScrollOffset(app.overlay, position);
  return position;
}

double nativeOpenGraph(App& app, const NativeArgs&) {
  loadPanels(app.overlay, app.natives.chosenFilePath, app.ui);
  return 0;
}

double nativeSaveGraph(App& app, const NativeArgs&) {
  savePanels(app.overlay, app.natives.chosenFilePath, app.ui);
  return 0;
}
