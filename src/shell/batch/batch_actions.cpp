// The karvelo-batch actions. ONE ROW PER ACTION; the usage text is built from the rows.
#include "shell/batch/batch_actions.h"

#include <cstring>

#include "script/script_engine.h"
#include "shell/batch/batch_compare_actions.h"
#include "shell/batch/batch_cell_actions.h"
#include "shell/batch/batch_document_actions.h"
#include "shell/batch/batch_view_actions.h"
#include "shell/batch/batch_editor_actions.h"
#include "shell/batch/batch_live_actions.h"
#include "shell/batch/batch_session_actions.h"

namespace {

// Only queues the path, so on the command line --choose has to stand before the action that opens
// the dialog.
int chooseFile(BatchContext& context, const char* const* args) {
  context.ui.queueFile(args[0]);
  return 0;
}

struct AnswerName {
  const char* name;
  platform::Answer answer;
};

constexpr AnswerName kAnswers[] = {
    {"yes", platform::Answer::Yes},
    {"no", platform::Answer::No},
    {"cancel", platform::Answer::Cancel},
};

// The match is exact and case-sensitive: "yes" is found, "Yes" gives nullptr.
const AnswerName* answerNamed(const char* name) {
  for (const AnswerName& a : kAnswers)
    if (std::strcmp(a.name, name) == 0) return &a;
  return nullptr;
}

bool isAnswer(const char* const* args) { return answerNamed(args[0]) != nullptr; }

// Uses the found row without a null test, because isAnswer, paired with it in kBatchActions, has
// to accept the same text first.
int answer(BatchContext& context, const char* const* args) {
  context.ui.queueAnswer(answerNamed(args[0])->answer);
  return 0;
}

// The exit status is 0 whatever number the hook gives; the result is only printed. %.17g has
// enough digits to read back the same double, so 0.1 prints as 0.10000000000000001.
int callHook(BatchContext& context, const char* const* args) {
  double result = callByName(context.app.engine, args[0]);
  std::fprintf(context.out, "%s = %.17g\n", args[0], result);
  std::fflush(context.out);
  return 0;
}

}  // namespace

// A null check accepts any texts. Where a row ends with a counter, as --tool and --control do,
// argumentsTaken asks that counter and ignores the fixed number in the second column.
const BatchAction kBatchActions[] = {
    {"--choose", 1, chooseFile, nullptr, "--choose PATH     the next file dialog picks PATH"},
    {"--answer", 1, answer, isAnswer,
     "--answer yes|no|cancel   the next question box gets this answer"},
    {"--call", 1, callHook, nullptr, "--call NAME       call the hook NAME, print NAME = result"},
    {"--view-mode", 1, viewModeAction, acceptsViewMode, kViewModeUsage},
    {"--ticks", 1, ticksAction, acceptsTicks, kTicksUsage},
    {"--print-table", 1, printTableAction, acceptsPrintTable, kPrintTableUsage},
    {"--select", 5, selectAction, acceptsSelect, kSelectUsage},
    {"--tool", 1, toolAction, acceptsTool, kToolUsage, toolArgumentCount},
    {"--key", 1, keyAction, acceptsKey, kKeyUsage},
    {"--print-clipboard", 0, printClipboardAction, nullptr, kPrintClipboardUsage},
    {"--menu", 1, menuAction, acceptsMenu, kMenuUsage},
    {"--control", 2, controlAction, acceptsControl, kControlUsage, controlArgumentCount},
    {"--print-diff", 1, printDiffAction, acceptsPrintDiff, kPrintDiffUsage},
    {"--print-changes", 0, printChangesAction, nullptr, kPrintChangesUsage},
    {"--record", 1, recordAction, nullptr, kRecordUsage},
    {"--playback", 1, playbackAction, nullptr, kPlaybackUsage},
    {"--print-afr", 1, printAfrAction, acceptsPrintAfr, kPrintAfrUsage},
    {"--type", 1, typeAction, nullptr, kTypeUsage},
    {"--print-cell", 2, printCellAction, acceptsPrintCell, kPrintCellUsage},
    {"--print-selection", 0, printSelectionAction, nullptr, kPrintSelectionUsage},
};

// Has to be computed here, where the array's size is known: the header declares kBatchActions
// without a bound.
const int kBatchActionCount = sizeof kBatchActions / sizeof kBatchActions[0];

// The first matching row wins, so a second row with the same name would never be reached. The
// pointer leads into the static table and stays valid for the whole run.
const BatchAction* findBatchAction(const char* name) {
  for (const BatchAction& action : kBatchActions)
    if (std::strcmp(action.name, name) == 0) return &action;
  return nullptr;
}
