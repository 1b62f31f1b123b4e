// The program's drawings: the icon the window manager shows.
#pragma once

#include <QObject>

class ArtworkTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void iconHoldsTheDrawnPixelsAtEverySize();
};
