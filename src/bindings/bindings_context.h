// What the natives and the script controls work on, handed to them instead of the program's
// whole record: the editor's context (the document, the views, the history, the engine, the
// window and the desktop services), the script controls, the natives' own state, the live
// data, and the few requests only the shell answers. The shell builds one from its own objects.
#pragma once

#include "platform/controls.h"

class CSerial;
struct EditorContext;
struct GraphOverlay;
struct LiveState;
struct NativeState;
struct ScriptItemTable;

// What the natives and the script controls ask of the shell, which alone knows the pages and
// the status bar.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Main tab `page` exists and has a handler: scripts may put controls on it.
  virtual bool hasPage(int page) = 0;
  // The window of entry `page` as its handler answers request 11, or null.
  virtual platform::Window pageWindow(int page) = 0;
  // The link's text in the status bar's live part, when it changed.
  virtual void showLinkStatus() = 0;
  // Asks the current page to repaint the area that covers all panels, without erasing.
  virtual void repaintPanels() = 0;
};

struct BindingsContext {
  EditorContext& editor;
  ScriptItemTable& items;
  platform::Controls*& controls;  // as they are at the time of the call; null: none
  NativeState& natives;           // ChosenFilePath and the stripped texts
  LiveState& live;                // the polling switch, the link and the session line
  CSerial& serial;
  GraphOverlay& overlay;
  ShellServices& shell;
};
