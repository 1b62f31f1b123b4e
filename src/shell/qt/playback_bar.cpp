// Playback controls.
#include "shell/qt/playback_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "livedata/session_player.h"
#include "shell/app.h"

// Builds the row of controls and ties it to the session player both ways. Choosing a pace or
// toggling pause writes straight into the player, a slider move goes through seek(), and refresh()
// copies the player's state back into the widgets. The player is held by reference, so it must
// outlive the bar.
PlaybackBar::PlaybackBar(App& app, QWidget* parent)
    : QWidget(parent), app_(app), pace_(new QComboBox(this)), pause_(new QPushButton("Pause", this)),
      position_(new QSlider(Qt::Horizontal, this)) {
  setObjectName("playbackBar");
  pace_->setObjectName("playbackPace");
  pause_->setObjectName("playbackPause");
  position_->setObjectName("playbackPosition");
  pace_->setFocusPolicy(Qt::NoFocus);
  pause_->setCheckable(true);
  pause_->setFocusPolicy(Qt::NoFocus);
  position_->setFocusPolicy(Qt::NoFocus);
  position_->setMinimumWidth(160);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(pace_);
  row->addWidget(pause_);
  row->addWidget(position_);

  SessionPlayer& player = app_.live.line.player;
  connect(pace_, &QComboBox::activated, this, [&player](int index) {
    if (index >= 0 && index < kPlaybackPaceCount) player.pace = static_cast<PlaybackPace>(index);
  });
  connect(pause_, &QPushButton::toggled, this, [&player](bool on) { player.paused = on; });
  connect(position_, &QSlider::sliderReleased, this, [this] { seek(); });
  // Clicks in the groove seek at once; a drag's SliderMove steps are skipped, so a drag seeks
  // once, on release.
  connect(position_, &QSlider::actionTriggered, this, [this](int action) {
    if (action != QAbstractSlider::SliderMove) seek();
  });
  hide();
}

void PlaybackBar::seek() {
  seekPlayback(app_.live.line.player, position_->sliderPosition());
}

void PlaybackBar::refresh() {
  const SessionPlayer& player = app_.live.line.player;
  // The paces are listed when a session first plays: while the bar is hidden the status bar
  // measures only its height, which the list does not change.
  if (player.playing && pace_->count() == 0)
    for (const char* text : kPlaybackPaceTexts) pace_->addItem(QString::fromLatin1(text));
  setVisible(player.playing);
  if (!player.playing) return;
  // Without the blockers setChecked() would emit toggled and write back into the player.
  const QSignalBlocker blockPace(pace_), blockPause(pause_), blockPosition(position_);
  pace_->setCurrentIndex(static_cast<int>(player.pace));
  pause_->setChecked(player.paused);
  // The range comes first because setValue() clamps to it.
  position_->setRange(0, static_cast<int>(sessionLengthMs(player)));
  // While the user holds the handle it stays put, or the clock would pull it away mid-drag.
  if (!position_->isSliderDown()) position_->setValue(static_cast<int>(nextRecordMs(player)));
}
