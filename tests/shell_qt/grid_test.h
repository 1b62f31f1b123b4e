// The grid window: mouse selection, keys, clipboard, scroll bar, painting through the canvas.
#pragma once

#include <QObject>

class GridTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void clickAndCtrlClickSelectOneCell();
  void dragSelectsTheRectangleAndCtrlDragToggles();
  void keysChangeTheSelectedCells();
  void copyAndPasteGoThroughTheSystemClipboard();
  void scrollBarRangeAndSteps();
  void paintsTheMapIntoItsWindow();
  void theScreenShowsWhatTheGridGrabsInEveryMode();
  void mainWindowRepaintReachesTheGrids();
  void aShortWindowReachesEveryRowByWheelAndBar();
  void dataloggingPagePaintsTheGraphPanels();
  void dataloggingPanelsShowAnywhereOnALargePage();
};
