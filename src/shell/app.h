// The process-wide objects, owned in one place. Built and torn down in the order of
// startApp and finishApp; nothing of this is a hidden static.
#pragma once

#include <cstddef>
#include <memory>

#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "bindings/script_boxes.h"
#include "bindings/script_items.h"
#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "editor/map_view.h"
#include "editor/reference_rom.h"
#include "editor/surface_view.h"
#include "livedata/graph_overlay.h"
#include "livedata/live_state.h"
#include "livedata/serial_port.h"
#include "script/script_engine.h"
#include "shell/app_shell_services.h"
#include "shell/document_commands.h"
#include "shell/live_poll.h"
#include "shell/page_registry.h"
#include "shell/recent_files.h"
#include "shell/script_control_values.h"
#include "shell/view_modes.h"

namespace platform {
class Ui;
class MainWindow;
class Controls;
class Settings;
}  // namespace platform

struct App {
  // The desktop services; memory forms in tests and karvelo-batch, Qt in the desktop program.
  platform::Ui* ui = nullptr;
  platform::MainWindow* window = nullptr;
  platform::Controls* controls = nullptr;
  platform::Settings* settings = nullptr;  // kept between runs; none: nothing is kept
  // startApp puts this in front of `ui`: a box repeated within one host call is shown once.
  ScriptBoxes scriptBoxes;

  ScriptEngine engine;
  NativeState natives;
  RomDocument document;
  MapView views[kMapViewCount];  // Fuel Lo, Fuel Hi, Ign Lo, Ign Hi, EBC Map
  MapLabelState mapLabels;       // label text and the boost label flag
  ReferenceRom reference;        // the ROM the document is compared with
  SurfaceCamera surfaceCameras[kMapViewCount];  // the "3D" view's camera of each map
  EditHistory history;
  ScriptItemTable items;
  PageRegistry pages;
  ViewModeRegistry viewModes;    // the view-mode strip's page entries
  CSerial serial;
  LiveState live;  // the polling switch
  GraphOverlay overlay;
  bool lastCloseDone = false;  // the program's last Close ran
  RecentFiles recent;  // File, Open Recent
  // The editor's part of these objects: editor functions take this, not the App.
  ScriptControlValues controlValues{*this};
  EditorContext editor{document, views, mapLabels, reference, surfaceCameras,
                       history, controlValues, engine, window, ui};
  // The natives' and script controls' part: they take this, not the App.
  AppShellServices shellServices{*this};
  BindingsContext bindings{editor, items, controls, natives, live, serial, overlay, shellServices};

  // Megabytes of fixed tables, zero at the start: taken as fresh zero pages from calloc, so
  // that newApp leaves them untouched, and not resident, until they are used.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* storage) noexcept;
};

// The process's objects as a value-initialised App has them (everything zero, then the
// members' own initialisers), without writing the zero bytes; nullptr without memory.
std::unique_ptr<App> newApp();

// Process start: the objects' own start (logs truncated, settings read). Then the entry
// point's steps: natives registered, "autoexec.txt" and the modules loaded and run once.
void startApp(App& app);
// The program's last Close, once; the desktop runs it while the main window is still shown.
// False when the user cancelled its question: nothing closed (no "close" hook, nothing
// written), and it may be asked again.
bool lastClose(App& app);
// Process end, after the windows are gone: the document's last Close unless it ran (a Cancel
// there ends the program without closing), then the overlay, the serial port.
void finishApp(App& app);
