// The status bar's playback controls beside the live part: pace, pause and the position in
// the session. Shown only while a session plays; they forward to the session player.
#pragma once

#include <QWidget>

struct App;
class QComboBox;
class QPushButton;
class QSlider;

class PlaybackBar final : public QWidget {
  Q_OBJECT
 public:
  PlaybackBar(App& app, QWidget* parent);
  // Shows the player as it stands: visible while playing, the slider at the clock.
  void refresh();

  QComboBox* pace() const { return pace_; }
  QPushButton* pause() const { return pause_; }
  QSlider* position() const { return position_; }

 private:
  void seek();

  App& app_;
  QComboBox* pace_;
  QPushButton* pause_;
  QSlider* position_;
};
