// Comparing and the "3D" view in the real windows, through input at window coordinates.
#pragma once

#include <QObject>

class CompareSurfaceTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void comparingMarksCellsAndTheStatusFollowsThePointer();
  void surfaceModeFromTheStripClicksDragsWheelsAndResets();
};
