// The map-editing actions of karvelo-batch, through the same commands the windows call.
#include "shell/batch/batch_editor_actions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/fuel_correction.h"
#include "editor/grid_keys.h"
#include "editor/map_selection.h"
#include "editor/table_tools.h"
#include "platform/number_text.h"
#include "shell/page_registry.h"
#include "shell/table_tools_commands.h"

namespace {

// A whole decimal integer from `low` to `high`.
bool readInteger(const char* text, int low, int high, int& value) {
  if (!readIntegerField(text, value)) return false;
  return value >= low && value <= high;
}

// toolAction compares flags with "1" alone, so any other text would count as off if it were not
// refused here.
bool isFlag(const char* text) { return std::strcmp(text, "0") == 0 || std::strcmp(text, "1") == 0; }

// The count leaves out the tool's name; toolArgumentCount adds one for it.
struct ToolForm {
  const char* name;
  int arguments;
};

// ORDER the usage text
const ToolForm kTools[] = {
    {"add", 1}, {"multiply", 1}, {"step", 1}, {"interpolate-y", 0},
    {"interpolate-x", 0}, {"taper", 4}, {"smooth", 1}, {"correct", 3}, {"clear-log", 0},
};

// A whole number in the C locale's form.
bool isNumber(const char* text) {
  char* end = nullptr;
  platform::readDecimal(text, &end);
  // The first test refuses a text with no number in it, the second one with something left over,
  // such as "12x".
  return end != text && *end == '\0';
}

const ToolForm* findTool(const char* name) {
  for (const ToolForm& tool : kTools)
    if (std::strcmp(tool.name, name) == 0) return &tool;
  return nullptr;
}

// The modifiers are part of the row: "up" and "shift+up" share one virtual key and differ only in
// the shift flag.
struct KeyName {
  const char* name;
  int virtualKey;
  bool ctrl;
  bool shift;
};

// ORDER the usage text
const KeyName kKeys[] = {
    {"plus", kKeyPadPlus, false, false},      {"minus", kKeyPadMinus, false, false},
    {"pageup", kKeyPageUp, false, false},     {"pagedown", kKeyPageDown, false, false},
    {"ctrl+z", kKeyZ, true, false},           {"ctrl+y", kKeyY, true, false},
    {"ctrl+c", kKeyC, true, false},           {"ctrl+v", kKeyV, true, false},
    {"up", kKeyUp, false, false},             {"down", kKeyDown, false, false},
    {"left", kKeyLeft, false, false},         {"right", kKeyRight, false, false},
    {"shift+up", kKeyUp, false, true},        {"shift+down", kKeyDown, false, true},
    {"shift+left", kKeyLeft, false, true},    {"shift+right", kKeyRight, false, true},
    {"home", kKeyHome, false, false},         {"end", kKeyEnd, false, false},
    {"ctrl+home", kKeyHome, true, false},     {"ctrl+end", kKeyEnd, true, false},
    {"main+plus", kKeyMainPlus, false, false}, {"main+minus", kKeyMainMinus, false, false},
};

const KeyName* findKey(const char* name) {
  for (const KeyName& key : kKeys)
    if (std::strcmp(key.name, name) == 0) return &key;
  return nullptr;
}

// Returns the exit status, so that a caller can report and leave in one statement.
int fail(BatchContext& context, const char* message) {
  (void)context;
  std::fprintf(stderr, "karvelo-batch: %s\n", message);
  return 1;
}

}  // namespace

// Numbers below kMapViewCount mean the maps themselves, those from there up to 8 the live log
// grids.
bool acceptsPrintTable(const char* const* args) {
  int table;
  return readInteger(args[0], 0, 8, table);
}

int printTableAction(BatchContext& context, const char* const* args) {
  int table = 0;
  readInteger(args[0], 0, 8, table);
  App& app = context.app;
  // With five maps, 0 to 4 pick a view directly. From 5 on the number goes through kLiveLogTables:
  // 5 uses its entry 0 and 8 its entry 3, which gives the index of the view that owns the log.
  const MapView& owner = table < kMapViewCount ? app.views[table] : app.views[kLiveLogTables[table - kMapViewCount]];
  // Both grids belong to the same view, so its rows and columns bound the loops in either case.
  const MapGrid& grid = table < kMapViewCount ? owner.grid : owner.liveLog;
  for (int y = 0; y < owner.rows; ++y) {
    // The grid is indexed column first, while the output goes row by row; swapping the indices
    // would print the map transposed.
    for (int x = 0; x < owner.columns; ++x)
      std::fprintf(context.out, x == 0 ? "%.9g" : " %.9g", static_cast<double>(grid[x][y]));
    std::fputc('\n', context.out);
  }
  std::fflush(context.out);
  return 0;
}

// The corners are checked only against kGridSize, since the map's own size is not known from the
// texts. A corner beyond a smaller map is left to selectCells.
bool acceptsSelect(const char* const* args) {
  int value;
  if (!readInteger(args[0], 0, kMainTabCount - 1, value)) return false;
  for (int i = 1; i <= 4; ++i)
    if (!readInteger(args[i], 0, kGridSize - 1, value)) return false;
  return true;
}

int selectAction(BatchContext& context, const char* const* args) {
  int tab = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The results can be ignored: acceptsSelect read the same texts with the same limits.
  readInteger(args[0], 0, kMainTabCount - 1, tab);
  readInteger(args[1], 0, kGridSize - 1, x0);
  readInteger(args[2], 0, kGridSize - 1, y0);
  readInteger(args[3], 0, kGridSize - 1, x1);
  readInteger(args[4], 0, kGridSize - 1, y1);
  App& app = context.app;
  // The tab has to change first, because currentMapView answers for the tab shown. It is not
  // switched back when a later step fails.
  selectTab(app, tab);
  MapView* view = currentMapView(app);
  if (!view) return fail(context, "--select: the tab shows no map");
  if (!selectCells(app.editor, *view, x0, y0, x1, y1)) return fail(context, "--select: a corner lies outside the map");
  return 0;
}

// An unknown name takes one text, just enough for acceptsTool to see and refuse it. "taper" takes
// 5: its name and four arguments.
int toolArgumentCount(const char* const* args, int available) {
  if (available < 1) return 1;
  const ToolForm* tool = findTool(args[0]);
  return tool ? 1 + tool->arguments : 1;
}

// Checks only what toolAction could not tell apart later: the flags of "taper" and the three
// numbers of "correct". The other tools' texts are accepted as they are and read by the field
// functions when the tool runs.
bool acceptsTool(const char* const* args) {
  const ToolForm* tool = findTool(args[0]);
  if (!tool) return false;
  if (std::strcmp(tool->name, "taper") == 0) return isFlag(args[2]) && isFlag(args[4]);
  if (std::strcmp(tool->name, "correct") == 0) return isNumber(args[1]) && isNumber(args[2]) && isNumber(args[3]);
  return true;
}

// The names have to match kTools. A tool with a row there but no branch here would be accepted, do
// nothing and still return 0.
int toolAction(BatchContext& context, const char* const* args) {
  App& app = context.app;
  const char* name = args[0];
  if (std::strcmp(name, "add") == 0) {
    panelAdd(app, readAdditionField(args[1]));
  } else if (std::strcmp(name, "multiply") == 0) {
    int percent = 0;
    // An unreadable percentage does not end the action: panelMultiply is told by the flag whether
    // the number counts.
    bool valid = readIntegerField(args[1], percent);
    panelMultiply(app, valid, percent);
  } else if (std::strcmp(name, "step") == 0) {
    panelStep(app, integerFieldOr0(args[1]));
  } else if (std::strcmp(name, "interpolate-y") == 0) {
    panelInterpolate(app, true);
  } else if (std::strcmp(name, "interpolate-x") == 0) {
    panelInterpolate(app, false);
  } else if (std::strcmp(name, "taper") == 0) {
    // Arguments 1 and 3 are integers, 2 and 4 the flags that acceptsTool has checked.
    panelTaper(app, integerFieldOr0(args[1]), std::strcmp(args[2], "1") == 0, integerFieldOr0(args[3]),
               std::strcmp(args[4], "1") == 0);
  } else if (std::strcmp(name, "smooth") == 0) {
    panelSmooth(app, integerFieldOr0(args[1]));
  } else if (std::strcmp(name, "correct") == 0) {
    Correction correction;
    // No end pointer is needed in these three reads, as isNumber has already made sure that each
    // whole text is a number.
    correction.target = platform::readDecimal(args[1]);
    correction.maxPercent = platform::readDecimal(args[2]);
    correction.minWeight = platform::readDecimal(args[3]);
    panelCorrect(app, correction);
  } else if (std::strcmp(name, "clear-log") == 0) {
    panelClearLog(app);
  }
  return 0;
}

bool acceptsKey(const char* const* args) { return findKey(args[0]) != nullptr; }

// The key goes through routeKeyDown with its modifiers, and the status is 0 whether or not the key
// had an effect.
int keyAction(BatchContext& context, const char* const* args) {
  const KeyName* key = findKey(args[0]);
  if (key) routeKeyDown(context.app, key->virtualKey, key->ctrl, key->shift);
  return 0;
}

// Line ends are written as visible escapes, so a clipboard of several rows stays on one output
// line; tabs and other characters go out unchanged.
int printClipboardAction(BatchContext& context, const char* const*) {
  for (char c : context.ui.clipboard) {
    if (c == '\r')
      std::fputs("\\r", context.out);
    else if (c == '\n')
      std::fputs("\\n", context.out);
    else
      std::fputc(c, context.out);
  }
  // This newline ends the output line and is not part of the clipboard; an empty clipboard prints
  // an empty line.
  std::fputc('\n', context.out);
  std::fflush(context.out);
  return 0;
}
