// Editing as a user does it through the window: a click gives the grid the focus, the keys
// walk the current cell, typing opens the cell entry; the status bar follows the pointer;
// recent files and the window's geometry outlive the run.
#pragma once

#include <QObject>

class EditingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void clickThenArrowsWalkTheCurrentCell();
  void typingAValueIntoTheSelection();
  void aFocusedFieldKeepsItsKeys();
  void tabLeavesACellEntryForTheNextFieldOnItsPage();
  void statusBarShowsTheCellUnderThePointer();
  void recentFilesAndGeometryOutliveTheRun();
};
