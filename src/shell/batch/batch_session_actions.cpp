// Recording, playback and the logged air-fuel ratio from the command line.
#include "shell/batch/batch_session_actions.h"

#include <cstring>

#include "livedata/afr_log.h"
#include "platform/number_text.h"
#include "shell/session_commands.h"

// Turns the session requests of the command line into calls on the shell's recording and playback
// commands, whose success becomes status 0 and failure 1, and prints one fuel map's logged ratios
// as rows of text.
int recordAction(BatchContext& context, const char* const* args) {
  return startRecordingTo(context.app, args[0]) ? 0 : 1;
}

int playbackAction(BatchContext& context, const char* const* args) {
  return startPlayingFrom(context.app, args[0]) ? 0 : 1;
}

bool acceptsPrintAfr(const char* const* args) {
  return std::strcmp(args[0], "0") == 0 || std::strcmp(args[0], "1") == 0;
}

int printAfrAction(BatchContext& context, const char* const* args) {
  App& app = context.app;
  // acceptsPrintAfr admits just "0" and "1", so the digit itself serves as the log's map index.
  const int map = args[0][0] - '0';
  const MapView& view = app.views[map == 0 ? kFuelLo : kFuelHi];
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      if (x > 0) std::fputc(' ', context.out);
      double mean = 0, weight = 0;
      // A cell without a logged value still prints "-", so a reader can find a column by counting
      // entries.
      if (!afrCell(app.live.afr, map, x, y, mean, weight)) {
        std::fputc('-', context.out);
        continue;
      }
      char meanText[48], weightText[48];
      platform::fixedText(mean, 0, 4, meanText, sizeof meanText);
      platform::fixedText(weight, 0, 4, weightText, sizeof weightText);
      std::fprintf(context.out, "%s:%s", meanText, weightText);
    }
    std::fputc('\n', context.out);
  }
  std::fflush(context.out);
  return 0;
}
