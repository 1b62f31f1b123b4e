// On a screen of two device pixels per pixel (QT_SCALE_FACTOR=2, its own CTest entry): grids,
// plots and graph panels are drawn at the screen's pixels, not drawn small and blown up.
#pragma once

#include <QObject>

class HighDpiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void gridTextIsDrawnAtTheScreensPixels();
  void plotAndGraphPanelsAreDrawnAtTheScreensPixels();
};
