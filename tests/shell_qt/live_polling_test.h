// The window while the live data polls: the link's state in the status bar, input handled at once.
#pragma once

#include <QObject>

class LivePollingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void statusBarShowsTheLinkState();
  void aClickDuringAPollIsHandledWithoutWaitingForIt();
};
