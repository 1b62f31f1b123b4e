// The comparison actions of karvelo-batch.
#include "shell/batch/batch_compare_actions.h"

#include <cstdio>

#include "editor/change_list.h"
#include "editor/reference_rom.h"
#include "shell/compare_commands.h"

namespace {

int tableOf(const char* text) {
  // Exactly one digit is taken: "3" gives 3, while "03", "12" and an empty text give -1. This form
  // works only while kMapViewCount is at most 10.
  if (text && text[0] >= '0' && text[0] < '0' + kMapViewCount && text[1] == '\0') return text[0] - '0';
  return -1;
}

// Exit status 2 and the reason, as a command-line misuse.
int noReference(const char* action) {
  std::fprintf(stderr, "karvelo-batch: %s: %s\n", action, kNoReference);
  return 2;
}

}  // namespace

bool acceptsPrintDiff(const char* const* args) { return tableOf(args[0]) >= 0; }

int printDiffAction(BatchContext& context, const char* const* args) {
  const int table = tableOf(args[0]);
  App& app = context.app;
  if (table < 0) return 2;
  // Tested here because acceptsPrintDiff sees nothing but the argument text, not the App that
  // holds the reference.
  if (!comparing(app.reference)) return noReference("--print-diff");
  const MapView& view = app.views[table];
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      const double difference = cellDifference(app.reference, view, x, y);
      // The space goes before each value but the first, so no row ends in a space.
      std::fprintf(context.out, x == 0 ? "%.9g" : " %.9g", difference);
    }
    std::fputc('\n', context.out);
  }
  std::fflush(context.out);
  return 0;
}

int printChangesAction(BatchContext& context, const char* const*) {
  App& app = context.app;
  if (!comparing(app.reference)) return noReference("--print-changes");
  // Static storage keeps the array off the stack; each call fills it anew.
  static ChangeRun runs[kMaxChangeRuns];
  const int total = listChangeRuns(app.editor, runs, kMaxChangeRuns);
  // The second test keeps the index inside runs if total is larger than the array's capacity.
  for (int i = 0; i < total && i < kMaxChangeRuns; ++i) {
    const ChangeRun& run = runs[i];
    // A negative table means the run has no map to name, and must not be used as an index into
    // views.
    const char* where = run.table >= 0 ? app.views[run.table].caption : "-";
    std::fprintf(context.out, "%04X %04X %d %s\n", static_cast<unsigned>(run.start),
                 static_cast<unsigned>(run.end), run.count(), where);
  }
  std::fflush(context.out);
  return 0;
}
