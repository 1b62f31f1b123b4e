// The view-mode action of karvelo-batch.
#include "shell/batch/batch_view_actions.h"

#include "shell/view_modes.h"

namespace {

int modeOf(const char* text) {
  if (text && text[0] >= '0' && text[0] < '0' + kViewModeCount && text[1] == '\0')
    return text[0] - '0';
  return -1;
}

}  // namespace

bool acceptsViewMode(const char* const* args) { return modeOf(args[0]) >= 0; }

int viewModeAction(BatchContext& context, const char* const* args) {
  const int mode = modeOf(args[0]);
  if (mode < 0) return 2;
  // Through the strip's own entry when the pages exist, so the page registry sees it as the
  // panel would send it; otherwise straight onto the views.
  if (context.app.viewModes.count > mode)
    selectViewModeTab(context.app, mode);
  else
    setViewMode(context.app, mode);
  std::fprintf(context.out, "view mode = %d (%s)\n", currentViewMode(context.app),
               kViewModeTabTexts[mode]);
  return 0;
}
