// The About box (dialog 103): picture, version "1.7", our disclaimer, "I agree" to close it
// and "Quit Karvelo" to end the program at once.
#pragma once

#include <QDialog>

class AboutBox final : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent);
};
