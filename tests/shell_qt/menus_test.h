// The File, Import and Help menus with the document's states, Exit and the frame's close.
#pragma once

#include <QObject>

class MenusTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void menusHoldTheCommandsInOrderWithTheirSeparators();
  void menusThatDoNotFitShowTheOverflowButtonWithTheStylesIcon();
  void saveWithoutADocumentSaysNoRomIsOpen();
  void openSetsTheTitleAndKeepsTheWindowSize();
  void closeAsksOnlyAboutUnsavedWork();
  void saveAsWritesTheChosenFileAndKeepsTheTitle();
  void importWithoutARomTellsTheUserAndRunsNoHook();
  void importWithARomRunsItsHook();
  void exitClosesTheDocumentThenTheWindow();
  void closingByTheFrameAsksOnceWhileTheWindowIsShown();
  void aboutBoxShowsTheVersionAndItsSecondButtonEndsTheLoop();
  void ctrlZFromAnyWindowUndoesAndIsConsumed();
  void keysForAModalBoxStayWithTheBox();
};
