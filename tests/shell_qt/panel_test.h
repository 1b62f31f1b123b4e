// The table-tools panel: its commands on the current view's selection, the fields' rules,
// and the view-mode strip.
#pragma once

#include <QObject>

class PanelTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void groupFramesRunClearOfTheLabelsInside();
  void multiplicationAndPercentSteps();
  void additionAndItsEmptyOrZeroField();
  void interpolateFollowsTheAxisLabels();
  void taperRunsAcrossTheSelection();
  void commandsOnAScriptPageDoNothing();
  void smoothingReadsItsAmountField();
  void viewModeStripSwitchesAllViewsAndKeepsTheTab();
  void correctUsesItsFieldsAndClearLogForgetsTheLog();
  void playbackControlsShowWhileASessionPlays();
};
