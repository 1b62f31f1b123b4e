// The main window: the tab strip with its nine pages, the table-tools panel docked at the
// bottom, the five grid windows, the File, Import and Help menus, timer 155 and the 1024 x 768
// offscreen surface. It lays the pages out and forwards menus, tabs and ticks to the model.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>

#include "editor/grid_paint.h"
#include "platform/qt/ui_font.h"

struct App;
class GridWindow;
class PlaybackBar;
class TableToolsPanel;
class QMenu;
class QTabBar;

namespace platform {
class QtControls;
class QtMainWindow;
}  // namespace platform

class KarveloWindow final : public QMainWindow {
  Q_OBJECT
 public:
  KarveloWindow(App& app, const platform::UiFonts& fonts, platform::QtControls& controls,
                platform::QtMainWindow& mainWindow);

  // The creation sequence: strip and main tabs, panel and view-mode tabs, the five grid
  // windows, tab 0, timer 155, the surface.
  void build();

  // A menu command by number, as choosing it does.
  void command(int number);
  // What destroying the window does: timer stopped, surface released, quit posted.
  void destroyWindow();

  QTabBar* tabStrip() { return tabs_; }
  TableToolsPanel* panel() { return panel_; }
  GridWindow* grid(int view) { return grids_[view]; }
  bool timerActive() const { return timer_.isActive(); }
  bool gone() const { return gone_; }
  const QImage& surface() const { return surface_; }
  // Calls `done` once after the first paint of the window (start-up measurement).
  void onFirstPaint(std::function<void()> done) { firstPaint_ = std::move(done); }

  PlaybackBar* playbackBar() { return playbackBar_; }

  // The playback clock's period: fine enough for four times the poll rate.
  static constexpr int kPlaybackClockMs = 20;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildRecentMenu(QMenu* recent);
  // The window's size and position as the last run left them, and their keeping at the end.
  void restoreGeometryFromSettings();
  void storeGeometryInSettings();
  void buildStatusBar();
  void layoutPages();
  void focusCurrentPage();
  void paintDatalogging(QWidget& page, QPainter& painter);

  App& app_;
  QFont font_;
  platform::DialogFont panelFont_;
  platform::QtControls& controls_;
  platform::QtMainWindow& mainWindow_;
  QWidget* client_;
  QWidget* stripFrame_;
  QTabBar* tabs_;
  TableToolsPanel* panel_ = nullptr;
  GridWindow* grids_[5] = {};
  BrushCache brushes_;
  QBasicTimer timer_;
  QBasicTimer playbackTimer_;
  QElapsedTimer playbackClock_;
  PlaybackBar* playbackBar_ = nullptr;
  QImage surface_;
  bool gone_ = false;
  std::function<void()> firstPaint_;
};
