// The suite list.
#include "suites.h"

#include <QApplication>

#include "shell/qt/key_routing.h"
#include "startup_test.h"
#include "menus_test.h"
#include "grid_test.h"
#include "script_controls_test.h"
#include "panel_test.h"
#include "platform_ui_test.h"
#include "real_input_test.h"
#include "high_dpi_test.h"
#include "live_polling_test.h"
#include "close_question_test.h"
#include "compare_surface_test.h"
#include "editing_test.h"
#include "artwork_test.h"

// Pairs each suite name with a factory for its QObject test class. Building the list creates no
// test object: a class is constructed when its entry's make() runs, and each run gives the caller
// a new object to own. A new suite needs its header included above and an entry here.
const std::vector<Suite>& suites() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Names are string literals and the lambdas capture nothing, so entries can be copied
  // freely.
  static const std::vector<Suite> list = {
      {"Startup", [] { return std::unique_ptr<QObject>(new StartupTest); }},
      {"Menus", [] { return std::unique_ptr<QObject>(new MenusTest); }},
      {"Grid", [] { return std::unique_ptr<QObject>(new GridTest); }},
      {"ScriptControls", [] { return std::unique_ptr<QObject>(new ScriptControlsTest); }},
      {"Panel", [] { return std::unique_ptr<QObject>(new PanelTest); }},
      {"PlatformUi", [] { return std::unique_ptr<QObject>(new PlatformUiTest); }},
      {"RealInput", [] { return std::unique_ptr<QObject>(new RealInputTest); }},
      {"HighDpi", [] { return std::unique_ptr<QObject>(new HighDpiTest); }},
      {"LivePolling", [] { return std::unique_ptr<QObject>(new LivePollingTest); }},
      {"CloseQuestion", [] { return std::unique_ptr<QObject>(new CloseQuestionTest); }},
      {"CompareSurface", [] { return std::unique_ptr<QObject>(new CompareSurfaceTest); }},
      {"Editing", [] { return std::unique_ptr<QObject>(new EditingTest); }},
      {"Artwork", [] { return std::unique_ptr<QObject>(new ArtworkTest); }},
  };
  return list;
}
