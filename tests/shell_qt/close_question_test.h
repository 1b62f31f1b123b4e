// The save question at Close with Yes, No and Cancel, asked while the main window is shown, and
// undo over gestures made with the mouse: real boxes and real input.
#pragma once

#include <QObject>

class CloseQuestionTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theCloseButtonAsksWhileShownAndCancelKeepsEverything();
  void noAtTheCloseButtonClosesTheDocumentAndTheWindow();
  void cancelAbandonsExitAndOpen();
  void yesWhoseSaveAsIsCancelledKeepsTheWindow();
  void theProgramsEndAsksWhileTheWindowIsShown();
  void aThumbDragAndAPlotDragAreOneStepEach();
};
