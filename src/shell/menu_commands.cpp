// The menu commands and their effects on the document.
#include "shell/menu_commands.h"

#include "editor/edit_history.h"
#include "platform/ui.h"
#include "script/script_engine.h"
#include "shell/app.h"
#include "shell/compare_commands.h"
#include "shell/document_commands.h"
#include "shell/recent_files.h"
#include "shell/session_commands.h"

// Defines the menu as a table and turns command numbers into actions on the document.
// runMenuCommand first tries its switch, then the range of recent files, and last the table, where
// a row with a script hook goes to runImport. menuCommandByText leads from a visible text back to
// the number that runMenuCommand takes. The rows must number exactly kMenuItemCount: a missing one
// would leave a zeroed row whose null text the search would read.
const MenuItem kMenuItems[kMenuItemCount] = {
    {kMenuSave, "File", "&Save", nullptr, false},
    {kMenuSaveAs, "File", "Save As", nullptr, true},
    {kMenuOpen, "File", "&Open", nullptr, false},
    {kMenuOpenRecent, "File", "Open Recent", nullptr, false},
    {kMenuClose, "File", "&Close", nullptr, true},
    {kMenuRecordSession, "File", "Record Session...", nullptr, false},
    {kMenuStopRecording, "File", "Stop Recording", nullptr, false},
    {kMenuPlaySession, "File", "Play Session...", nullptr, false},
    {kMenuStopPlaying, "File", "Stop Playing", nullptr, true},
    {kMenuExit, "File", "E&xit", nullptr, false},
    {kMenuImportOld, "Import", "Import < 1.6", "ImportOld", false},
    {kMenuImportNew, "Import", "Import > 1.6", "ImportNew", false},
    {kMenuImportP06, "Import", "Import P06", "ImportP06", false},
    {kMenuImportP28, "Import", "Import P28", "ImportP28", false},
    {kMenuImportP30, "Import", "Import P30", "ImportP30", false},
    {kMenuImportP72, "Import", "Import P75/72", "ImportP72", false},
    {kMenuCompareWith, "Compare", "Compare with...", nullptr, true},
    {kMenuShowDifference, "Compare", "Show difference", nullptr, false},
    {kMenuCopyFromReference, "Compare", "Copy selection from reference", nullptr, false},
    {kMenuListChangedBytes, "Compare", "List changed bytes", nullptr, true},
    {kMenuStopComparing, "Compare", "Stop comparing", nullptr, false},
    {kMenuAbout, "Help", "&About ...", nullptr, false},
};

namespace {

struct MenuShortcut {
  int command;
  const char* keys;
};

// A command without a row here has no accelerator text, and menuShortcut gives null for it.
const MenuShortcut kMenuShortcuts[] = {
    {kMenuOpen, "Ctrl+O"},
    {kMenuSave, "Ctrl+S"},
    {kMenuSaveAs, "Ctrl+Shift+S"},
    {kMenuExit, "Ctrl+Q"},
};

// `menuText` without its "&" markers equals `text`.
bool sameWithoutMarkers(const char* menuText, const char* text) {
  // A marker advances `menuText` alone: "E&xit" equals "Exit" because the "&" is passed over while
  // `text` stays on "x". Both must end together, so "Open" does not match "Open Recent". A `text`
  // that itself contains "&" matches nothing.
  for (;; ++menuText) {
    if (*menuText == '&') continue;
    if (*menuText != *text) return false;
    if (*menuText == '\0') return true;
    ++text;
  }
}

const MenuItem* itemOf(int command) {
  for (const MenuItem& item : kMenuItems)
    if (item.command == command) return &item;
  return nullptr;
}

}  // namespace

void runImport(App& app, const char* hook) {
  // Without a document the hook is not called, and without a Ui the refusal is silent.
  // runMenuCommand reports Done in either case, so its result does not tell whether an import ran.
  if (!documentOpen(app)) {
    if (app.ui)
      app.ui->messageBox(kNoRomForImport, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  callByName(app.engine, hook);
}

MenuResult runMenuCommand(App& app, int command) {
  // A command is no part of a drag or a scroll still open.
  endOpenGesture(app.editor);
  switch (command) {
    case kMenuSave: saveDocument(app); return MenuResult::Done;
    case kMenuSaveAs: saveDocumentAs(app); return MenuResult::Done;
    case kMenuOpen:
      // The path is noted only after a successful open, so an open that fails or is cancelled
      // leaves the recent list alone.
      if (openDocument(app)) noteRecentFile(app, app.document.path);
      return MenuResult::Done;
    // The submenu's own entry has nothing to do; without this case it would fall through to the
    // hook test and come back as Unknown.
    case kMenuOpenRecent: return MenuResult::Done;
    case kMenuClose: closeDocument(app); return MenuResult::Done;
    // An abandoned Close abandons the Exit: the window stays.
    case kMenuExit: return closeDocument(app) ? MenuResult::DestroyWindow : MenuResult::Done;
    case kMenuAbout: return MenuResult::ShowAbout;
    case kMenuRecordSession: recordSession(app); return MenuResult::Done;
    case kMenuStopRecording: stopRecording(app); return MenuResult::Done;
    case kMenuPlaySession: playSession(app); return MenuResult::Done;
    case kMenuStopPlaying: stopPlaying(app); return MenuResult::Done;
    case kMenuCompareWith: compareWith(app); return MenuResult::Done;
    case kMenuShowDifference: toggleShowDifference(app); return MenuResult::Done;
    case kMenuCopyFromReference: copySelectionFromReference(app); return MenuResult::Done;
    case kMenuListChangedBytes: listChangedBytes(app); return MenuResult::Done;
    case kMenuStopComparing: stopComparing(app); return MenuResult::Done;
    default: break;
  }
  // The offset from the first number is the index in the recent list: 32812 opens entry 2, the
  // third newest.
  if (command >= kMenuRecentFirst && command < kMenuRecentFirst + kRecentFileCount) {
    openRecentFile(app, command - kMenuRecentFirst);
    return MenuResult::Done;
  }
  // Import commands have no case above, so a new one needs only its number and a table row with a
  // hook. A row with neither a case nor a hook ends as Unknown.
  const MenuItem* item = itemOf(command);
  if (item == nullptr || item->hook == nullptr) return MenuResult::Unknown;
  runImport(app, item->hook);
  return MenuResult::Done;
}

int menuCheckState(const App& app, int command) {
  // 0 means a check item that is off, which callers must keep apart from the -1 of a plain
  // command.
  if (command == kMenuShowDifference) return app.reference.showDifference ? 1 : 0;
  return -1;
}

const char* menuShortcut(int command) {
  for (const MenuShortcut& shortcut : kMenuShortcuts)
    if (shortcut.command == command) return shortcut.keys;
  return nullptr;
}

int menuCommandByText(const char* text) {
  if (text == nullptr) return -1;
  // Only table rows are searched, so the recent files cannot be found by text; if two rows had the
  // same text, the first would win.
  for (const MenuItem& item : kMenuItems)
    if (sameWithoutMarkers(item.text, text)) return item.command;
  return -1;
}
