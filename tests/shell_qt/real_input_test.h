// The desktop program as a user meets it: clicks at points of the main window, keys to the
// focus holder, wheel turns over the strips.
#pragma once

#include <QObject>

class RealInputTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void controlsInsideAFrameTakeClicksAndTypedText();
  void labelsAndFramesLetClicksThrough();
  void aClickOnTheGridTakesTheFocusFromAField();
  void keysTypedIntoAFieldStayInTheField();
  void arrowKeysAndTheWheelLeaveTheStripsAlone();
  void theDemoShowsEveryControlWholeAndApart();
  void openingKeepsTheWindowSize();
};
