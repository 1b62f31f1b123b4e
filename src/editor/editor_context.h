// What the editor's functions work on, handed to them instead of the program's whole record:
// the document's pool, the five views with their labels, cameras and reference, the history,
// the engine that answers the hooks, and the window and desktop services. The shell builds one
// from its own objects; a test builds one from a few of its own.
#pragma once

#include "editor/map_view.h"
#include "editor/surface_view.h"

struct EditHistory;
struct ReferenceRom;
struct RomDocument;
struct ScriptEngine;
class ControlValues;
namespace platform {
class MainWindow;
class Ui;
}  // namespace platform

struct EditorContext {
  RomDocument& document;                   // the pool the maps lie in; an edit clears its saved flag
  MapView (&views)[kMapViewCount];         // ORDER MapTable
  MapLabelState& mapLabels;                // the label functions' text
  ReferenceRom& reference;                 // the ROM the document is compared with
  SurfaceCamera (&surfaceCameras)[kMapViewCount];  // the "3D" view's camera of each map
  EditHistory& history;
  ControlValues& controlValues;            // the script controls' values a history state keeps
  ScriptEngine& engine;                    // the hooks and "script.log"
  // The desktop services as they are at the time of the call; null: none (no repaint, no clipboard).
  platform::MainWindow*& window;
  platform::Ui*& ui;
};
