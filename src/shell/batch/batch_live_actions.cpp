// karvelo-batch's "--ticks N": the ticks of timer 155, one line each with the live point and
// the link's state.
#include "shell/batch/batch_live_actions.h"

#include <cstdlib>

#include "livedata/graph_overlay.h"
#include "shell/live_poll.h"

// Checks the tick count, then runs that many timer ticks in a row with no waiting between them,
// printing one line after each from the app state that tick left behind.
bool acceptsTicks(const char* const* args) {
  char* end = nullptr;
  long n = std::strtol(args[0], &end, 10);
  // The end pointer rejects empty text and trailing characters, so "12x" fails; a number too large
  // for long comes back from strtol as LONG_MAX and fails the bounds.
  return end != args[0] && *end == '\0' && n >= 0 && n <= 1000000;
}

int ticksAction(BatchContext& context, const char* const* args) {
  const long count = std::strtol(args[0], nullptr, 10);
  App& app = context.app;
  for (long i = 1; i <= count; ++i) {
    onTimerTick(app);
    const MapView& lo = app.views[kFuelLo];
    const MapView& hi = app.views[kFuelHi];
    std::fprintf(context.out,
                 "tick %ld: polled %d x %d+%d/255 lo y %d+%d/255 hi y %d+%d/255 input2 %g link %s\n", i,
                 app.live.portSelected, lo.liveX, lo.liveXFraction, lo.liveY, lo.liveYFraction, hi.liveY,
                 hi.liveYFraction, static_cast<double>(inputValue(app.overlay, 2)),
                 linkWord(liveLinkState(app)));
  }
  std::fflush(context.out);
  return 0;
}
