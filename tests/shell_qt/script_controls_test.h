// Controls that scripts build in their "open" hook: real widgets, events to their handlers.
#pragma once

#include <QObject>

class ScriptControlsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void openHookBuildsRealWidgetsWithTheUiFont();
  void clicksAndConfirmedSelectionsCallTheirHandlersAfterASnapshot();
  void scrollBarMovesThenCallsItsHandler();
  void getItemAndSetItemReadAndChangeTheWidgets();
  void closeDestroysTheControls();
  void radioButtonsOfAPageExcludeEachOther();
  void controlsMadeByTheLastClosesHookGoWithIt();
  void buttonCheckStatesReadBackAsTheyWereSet();
  void labelsWrapTheirText();
  void onlyPagesFiveSixAndEightReturnToTheirPlaceWhenShown();
  void aReversedScrollRangeHoldsTheThumbBetweenItsEnds();
};
