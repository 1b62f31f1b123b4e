// The panel's group box as the desktop draws one: an etched frame whose top line runs through
// the middle of its title, so the frame stays clear of the labels placed inside it. It only
// draws: clicks go through to what lies beneath.
#pragma once

#include <QString>
#include <QWidget>

class GroupFrame final : public QWidget {
  Q_OBJECT
 public:
  GroupFrame(const QString& title, QWidget* parent);
  const QString& title() const { return title_; }
  // The frame's top line, in the frame's coordinates: the middle of the title's line.
  int topLine() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};
