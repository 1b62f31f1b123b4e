// karvelo-batch's actions on the current cell: type a value into it, print a cell as a save
// would store it, print the selection and the current cell.
#pragma once

#include "shell/batch/batch_context.h"

int typeAction(BatchContext& context, const char* const* args);
int printCellAction(BatchContext& context, const char* const* args);
bool acceptsPrintCell(const char* const* args);
int printSelectionAction(BatchContext& context, const char* const* args);

inline constexpr const char* kTypeUsage =
    "--type TEXT      type TEXT into the current cell, then Enter";
inline constexpr const char* kPrintCellUsage =
    "--print-cell X Y  print cell X Y of the current map: value, stored value, address, byte";
inline constexpr const char* kPrintSelectionUsage =
    "--print-selection  print the current map's selection box and current cell";
