// The main window's menu: File, Import and Help commands by number, and what each does to the
// document. Windows forward the command number; karvelo-batch finds commands by their text.
#pragma once

struct App;

enum MenuCommand : int {
  kMenuSave = 32778,
  kMenuSaveAs = 32779,
  kMenuOpen = 32772,
  kMenuClose = 32780,
  kMenuExit = 105,
  kMenuImportOld = 32786,
  kMenuImportNew = 32781,
  kMenuImportP06 = 32787,
  kMenuImportP28 = 32784,
  kMenuImportP30 = 32783,
  kMenuImportP72 = 32785,
  kMenuCompareWith = 32790,
  kMenuShowDifference = 32791,
  kMenuCopyFromReference = 32792,
  kMenuListChangedBytes = 32793,
  kMenuStopComparing = 32794,
  kMenuAbout = 104,
  kMenuRecordSession = 32800,
  kMenuStopRecording = 32801,
  kMenuPlaySession = 32802,
  kMenuStopPlaying = 32803,
  kMenuOpenRecent = 32809,        // the submenu; its entries are the commands below
  kMenuRecentFirst = 32810,       // 32810 to 32817: the recent files, newest first
};

struct MenuItem {
  int command;
  const char* menu;  // "File", "Import", "Compare", "Help"
  const char* text;  // with its "&" mnemonic marker
  const char* hook;  // the script hook of an Import command, else null
  bool separatorAfter;
};

inline constexpr int kMenuItemCount = 22;
extern const MenuItem kMenuItems[kMenuItemCount];

enum class MenuResult {
  Done,
  DestroyWindow,  // "E&xit": the document was closed; the main window goes next (not when
                  // the Close was abandoned: then Done)
  ShowAbout,      // the About box is the window's own business
  Unknown,
};

MenuResult runMenuCommand(App& app, int command);
// The accelerator shown beside a command ("Ctrl+O"), or null.
const char* menuShortcut(int command);
// The command whose text, without "&", is `text`; -1 for none.
int menuCommandByText(const char* text);
// A check item's state: 0 or 1; -1 for a command that is no check item.
int menuCheckState(const App& app, int command);
// Import hooks run only while a document is open; otherwise the user is told so.
void runImport(App& app, const char* hook);
