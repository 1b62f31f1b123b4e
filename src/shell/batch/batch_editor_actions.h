// karvelo-batch's map-editing actions: print a table, select cells, run a table tool, press a
// grid key, print the clipboard. They act on the current main tab as a user would.
#pragma once

#include "shell/batch/batch_context.h"

int printTableAction(BatchContext& context, const char* const* args);
bool acceptsPrintTable(const char* const* args);
int selectAction(BatchContext& context, const char* const* args);
bool acceptsSelect(const char* const* args);
int toolAction(BatchContext& context, const char* const* args);
bool acceptsTool(const char* const* args);
// The texts "--tool" takes: NAME and its arguments (add A, multiply P, step N, interpolate-y,
// interpolate-x, taper X LR Y TB, smooth A); 1 for an unknown NAME.
int toolArgumentCount(const char* const* args, int available);
int keyAction(BatchContext& context, const char* const* args);
bool acceptsKey(const char* const* args);
int printClipboardAction(BatchContext& context, const char* const* args);

inline constexpr const char* kPrintTableUsage =
    "--print-table T  print grid T (0-4 maps, 5-8 live logs of Fuel Lo, Fuel Hi, Ign Lo, Ign Hi)";
inline constexpr const char* kSelectUsage =
    "--select TAB X0 Y0 X1 Y1  make main tab TAB current and select that rectangle by a drag";
inline constexpr const char* kToolUsage =
    "--tool NAME [ARGS]  add A | multiply P | step N | interpolate-y | interpolate-x | "
    "taper X LR Y TB | smooth A | correct TARGET MAXPCT MINWEIGHT | clear-log";
inline constexpr const char* kKeyUsage =
    "--key K          plus|minus|pageup|pagedown|ctrl+z|ctrl+y|ctrl+c|ctrl+v|up|down|left|right|"
    "shift+up|shift+down|shift+left|shift+right|home|end|ctrl+home|ctrl+end|main+plus|main+minus";
inline constexpr const char* kPrintClipboardUsage =
    "--print-clipboard  print the clipboard text, CR and LF shown as \\r and \\n";
