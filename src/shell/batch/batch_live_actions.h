// karvelo-batch's live-data action: "--ticks N" runs N ticks of timer 155 back to back.
#pragma once

#include "shell/batch/batch_context.h"

int ticksAction(BatchContext& context, const char* const* args);
// Accepts a count from 0 to 1000000.
bool acceptsTicks(const char* const* args);

inline constexpr const char* kTicksUsage =
    "--ticks N         run N live-data timer ticks (a poll each while a port is selected)";
