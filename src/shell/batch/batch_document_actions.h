// karvelo-batch's document and control actions: menu commands by their text, and what a user
// does to a script control.
#pragma once

#include "shell/batch/batch_context.h"

int menuAction(BatchContext& context, const char* const* args);
// Accepts "Open", "Save", "Save As", "Close", "Exit" and the six Import texts.
bool acceptsMenu(const char* const* args);

int controlAction(BatchContext& context, const char* const* args);
bool acceptsControl(const char* const* args);
// N click: 2 texts; N text TEXT, N select INDEX, N scroll ACTION: 3; N scroll thumb POS: 4.
int controlArgumentCount(const char* const* args, int available);

inline constexpr const char* kMenuUsage =
    "--menu TEXT      run the menu command TEXT (Open, Save, Save As, Close, Exit, Import ...)";
inline constexpr const char* kControlUsage =
    "--control N click|text TEXT|select INDEX|scroll ACTION [POS]  act on script control N, "
    "print its value (ACTION: line-left line-right page-left page-right thumb left-end "
    "right-end end)";
