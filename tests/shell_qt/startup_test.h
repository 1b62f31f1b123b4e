// Start-up: the window's tabs, registry, first page, tab switching, timer, surface and fonts.
#pragma once

#include <QObject>

class StartupTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void withoutAutoexecTheWindowHasItsNineTabsAndFourteenEntries();
  void tabChangeHidesTheOldPageBeforeShowingTheNew();
  void selectingTheCurrentTabDoesNothing();
  void pagesAreLaidOutBelowTheStripAndAboveThePanel();
  void scriptsRunBeforeAnyWindow();
  void theWindowsFontsLeaveTheDefaultFontAsItWas();
};
