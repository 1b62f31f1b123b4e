// karvelo-batch's session actions: recording the line, playing a session, the logged AFR.
#pragma once

#include "shell/batch/batch_context.h"

int recordAction(BatchContext& context, const char* const* args);
int playbackAction(BatchContext& context, const char* const* args);
int printAfrAction(BatchContext& context, const char* const* args);
// Accepts 0 (Fuel Lo) or 1 (Fuel Hi).
bool acceptsPrintAfr(const char* const* args);

inline constexpr const char* kRecordUsage =
    "--record FILE     record the serial line to the session FILE (then --ticks against a port)";
inline constexpr const char* kPlaybackUsage =
    "--playback FILE   play the session FILE in place of the port, one recorded poll per tick";
inline constexpr const char* kPrintAfrUsage =
    "--print-afr T     print the logged AFR of Fuel Lo (0) or Fuel Hi (1), MEAN:WEIGHT per cell";
