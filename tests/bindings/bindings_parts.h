// The objects a BindingsContext refers to, owned by a test instead of a whole App: the editor's
// parts, an empty script-control table with no controls, the natives' state, the live data
// with a closed port, the overlay, and a shell without pages.
#pragma once

#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "bindings/script_items.h"
#include "editor/editor_parts.h"
#include "livedata/graph_overlay.h"
#include "livedata/live_state.h"
#include "livedata/serial_port.h"

class NoPagesShell final : public ShellServices {
 public:
  bool hasPage(int) override { return false; }
  platform::Window pageWindow(int) override { return {}; }
  void showLinkStatus() override {}
  void repaintPanels() override {}
};

struct BindingsParts : EditorParts {
  ScriptItemTable items;
  platform::Controls* controls = nullptr;
  NativeState natives;
  LiveState live;
  CSerial serial;
  GraphOverlay overlay;
  NoPagesShell shell;
  BindingsContext bindings{editor, items, controls, natives, live, serial, overlay, shell};
};
