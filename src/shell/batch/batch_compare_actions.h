// karvelo-batch's comparison actions: the difference grid of a map and the change list.
#pragma once

#include "shell/batch/batch_context.h"

// "--print-diff T": map T (0 to 4) as document - reference, one row a line, "%.9g" each.
int printDiffAction(BatchContext& context, const char* const* args);
bool acceptsPrintDiff(const char* const* args);
// "--print-changes": "START END COUNT WHERE" a run, START and END four upper-case hex digits.
int printChangesAction(BatchContext& context, const char* const* args);

inline constexpr const char* kPrintDiffUsage =
    "--print-diff T    print map T (0-4) as document - reference, one row a line";
inline constexpr const char* kPrintChangesUsage =
    "--print-changes   print each run of bytes a save would change against the reference";
