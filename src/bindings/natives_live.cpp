// The live-data natives: the serial port, the graph overlay and its panel file, "refresh".
#include <cstring>

#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "bindings/natives.h"
#include "editor/editor_context.h"
#include "livedata/graph_overlay.h"
#include "livedata/link_status.h"
#include "livedata/live_state.h"
#include "livedata/panel_file.h"
#include "livedata/session_line.h"
#include "platform/main_window.h"
#include "script/argument_readings.h"

// Gives scripts the serial link, the graph overlay and repainting. The serial natives share the
// session line and the link in LiveState, so a byte sent and the reply awaited go over the same
// line. The graph natives work on the one overlay, and its panel file is the one named by
// chosenFilePath, so a script chooses a path before it opens or saves a graph.
double nativeRefresh(BindingsContext& context, const NativeArgs& args) {
  std::int32_t mode = integerArgument(args, 0);
  // Mode 3 goes through the shell and needs no window; 0 passes false to the window and the other
  // modes pass true.
  if (mode == 3)
    context.shell.repaintPanels();
  else if (context.editor.window)
    context.editor.window->repaintMain(mode != 0);
  return 0;
}

double nativeSerialRead(BindingsContext& context, const NativeArgs&) {
  const int reply = awaitOnLine(context.live.line, context.serial, context.live.link);
  return reply < 0 ? 0 : reply;  // no reply in time reads as 0
}

double nativeSerialWrite(BindingsContext& context, const NativeArgs& args) {
  sendOnLine(context.live.line, context.serial, context.live.link, integerArgument(args, 0));
  return 0;
}

double nativeSelectCom(BindingsContext& context, const NativeArgs& args) {
  LiveState& live = context.live;
  selectLivePort(context.serial, context.editor.ui, live.portSelected, live.link, live.stats,
                 argumentText(args, 0));
  // Comes after the selection, so that the status bar is compared with the link as it now stands.
  context.shell.showLinkStatus();
  return 0;
}

double nativeSetGraph(BindingsContext& context, const NativeArgs& args) {
  std::int32_t index = integerArgument(args, 0);
  // An index from kGraphInputCount up names no input: it appends a row instead, and argument 1 is
  // not read.
  if (index >= kGraphInputCount) {
    appendRow(context.overlay);  // the row shows on the current page's panels
    context.shell.repaintPanels();
  } else {
    setInputValue(context.overlay, index, toSingle(decimalArgument(args, 1)));
  }
  return 0;
}

double nativeSetGraphPos(BindingsContext& context, const NativeArgs& args) {
  std::int32_t position = integerArgument(args, 0);
  setScrollOffset(context.overlay, position);
  // Hands back the position asked for, not one read from the overlay.
  return position;
}

double nativeOpenGraph(BindingsContext& context, const NativeArgs&) {
  loadPanels(context.overlay, context.natives.chosenFilePath, context.editor.ui);
  return 0;
}

double nativeSaveGraph(BindingsContext& context, const NativeArgs&) {
  savePanels(context.overlay, context.natives.chosenFilePath, context.editor.ui);
  return 0;
}
