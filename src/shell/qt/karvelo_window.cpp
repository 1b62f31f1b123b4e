// Main window.
#include "shell/qt/karvelo_window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <algorithm>
#include <QCoreApplication>
#include <QMenuBar>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimerEvent>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_main_window.h"
#include "platform/settings.h"
#include "shell/app.h"
#include "shell/live_poll.h"
#include "shell/menu_commands.h"
#include "shell/qt/about_box.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/karvelo_style.h"
#include "shell/qt/playback_bar.h"
#include "shell/qt/tab_strip.h"
#include "shell/qt/table_tools_panel.h"
#include "shell/recent_files.h"

namespace {

constexpr char kTitle[] = "Karvelo";    // string 103
constexpr char kGeometryKey[] = "MainWindow/geometry";
constexpr int kPageTop = 25;
constexpr int kSizingFrame = 4;         // the desktop's vertical sizing-frame metric
constexpr int kSurfaceWidth = 1024, kSurfaceHeight = 768;
// Grid windows are made in this order: Ign Lo, Ign Hi, Fuel Lo, Fuel Hi, EBC Map.
constexpr int kGridOrder[kMapViewCount] = {kIgnLo, kIgnHi, kFuelLo, kFuelHi, kEbcMap};

}  // namespace

KarveloWindow::KarveloWindow(App& app, const platform::UiFonts& fonts, platform::QtControls& controls,
                             platform::QtMainWindow& mainWindow)
    : app_(app), font_(fonts.ui), panelFont_(fonts.panel), controls_(controls), mainWindow_(mainWindow),
      client_(new QWidget(this)), stripFrame_(new QWidget(client_)), tabs_(new TabStrip(stripFrame_)) {
  setObjectName("karvelo");
  setWindowTitle(kTitle);  // the icon is the program's, set once on the application
  setFont(font_);
  setCentralWidget(client_);
  client_->setObjectName("client");
  client_->installEventFilter(this);
  QPalette menuColour = client_->palette();
  menuColour.setColor(QPalette::Window, QColor(240, 240, 240));
  client_->setPalette(menuColour);
  client_->setAutoFillBackground(true);
  stripFrame_->setObjectName("tabStrip");
  tabs_->setObjectName("tabs");
  tabs_->setFont(font_);
  tabs_->setDrawBase(true);
  tabs_->setExpanding(false);
  buildMenus();
  buildStatusBar();
  resize(1000, 640);
  restoreGeometryFromSettings();
}

void KarveloWindow::buildStatusBar() {
  auto* cell = new QLabel(statusBar());
  cell->setObjectName("statusCell");
  auto* live = new QLabel(statusBar());
  live->setObjectName("statusLive");
  statusBar()->setObjectName("statusBar");
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(cell, 1);
  playbackBar_ = new PlaybackBar(app_, statusBar());
  statusBar()->addPermanentWidget(playbackBar_);
  statusBar()->addPermanentWidget(live);
  mainWindow_.attachStatus(platform::StatusPart::Cell, cell);
  mainWindow_.attachStatus(platform::StatusPart::Live, live);
}

void KarveloWindow::buildMenus() {
  QMenu* menu = nullptr;
  const char* current = nullptr;
  for (const MenuItem& item : kMenuItems) {
    if (!current || qstrcmp(current, item.menu) != 0) {
      current = item.menu;
      menu = menuBar()->addMenu(QString::fromLatin1(item.menu));
      menu->setObjectName(QStringLiteral("menu%1").arg(item.menu));
    }
    if (item.command == kMenuOpenRecent) {
      buildRecentMenu(menu->addMenu(QString::fromLatin1(item.text)));
      if (item.separatorAfter) menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    action->setObjectName(QStringLiteral("command%1").arg(item.command));
    action->setData(item.command);
    if (const char* keys = menuShortcut(item.command)) action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    const int number = item.command;
    action->setCheckable(menuCheckState(app_, number) >= 0);
    connect(action, &QAction::triggered, this, [this, number] { command(number); });
    if (item.separatorAfter) menu->addSeparator();
  }
  iconOverflowButtonWhenShown(menuBar());
}

void KarveloWindow::buildRecentMenu(QMenu* recent) {
  recent->setObjectName(QStringLiteral("menuOpenRecent"));
  recent->menuAction()->setObjectName(QStringLiteral("command%1").arg(kMenuOpenRecent));
  recent->menuAction()->setData(kMenuOpenRecent);
  // Filled each time it opens, from the list the model keeps.
  connect(recent, &QMenu::aboutToShow, this, [this, recent] {
    recent->clear();
    const RecentFiles& list = recentFiles(app_);
    for (int i = 0; i < list.count; ++i) {
      const int number = kMenuRecentFirst + i;
      // "&" in a path is shown as itself, not taken as a mnemonic marker.
      QString path = QString::fromUtf8(list.paths[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
      QAction* action = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
      action->setObjectName(QStringLiteral("command%1").arg(number));
      action->setData(number);
      connect(action, &QAction::triggered, this, [this, number] { command(number); });
    }
    if (list.count == 0) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
  });
}

void KarveloWindow::restoreGeometryFromSettings() {
  char text[1024];
  if (!app_.settings || !app_.settings->readText(kGeometryKey, text, sizeof text)) return;
  restoreGeometry(QByteArray::fromBase64(QByteArray(text)));
}

void KarveloWindow::storeGeometryInSettings() {
  if (!app_.settings) return;
  const QByteArray geometry = saveGeometry().toBase64();
  app_.settings->writeText(kGeometryKey, std::string_view(geometry.constData(), geometry.size()));
}

void KarveloWindow::build() {
  mainWindow_.attach(this);
  mainWindow_.attachLayout([this] { layoutPages(); });
  handlePageMessage(app_.bindings, this, PageMessage::Create, 0, nullptr);
  controls_.setPageParent(client_);
  controls_.setPagePainter([this](int page, QWidget& widget, QPainter& painter) {
    if (page == kTabDatalogging) paintDatalogging(widget, painter);
  });

  // Tab strip and the nine main tabs; registering the dialog pages creates them.
  registerMainTabs(app_);
  for (int n = 0; n < app_.pages.count && n < kMainTabCount; ++n)
    tabs_->addTab(QString::fromUtf8(app_.pages.entries[n].text));

  panel_ = new TableToolsPanel(app_, panelFont_, client_);
  panel_->initialise();

  setUpMapViews(app_.editor);
  for (int table : kGridOrder) {
    MapView& view = app_.views[table];
    auto* grid = new GridWindow(app_, view, brushes_, font_, client_);
    grids_[table] = grid;
    controls_.adoptPage(grid);
    view.hasWindow = true;
    mainWindow_.attachGrid(table, grid, [grid] {
      grid->syncScroll();
      grid->syncEntry();
    });
    for (int n = 0; n < app_.pages.count && n < kMainTabCount; ++n)
      if (app_.pages.entries[n].userData == &view) setPageWindow(app_, n, grid);
    handlePageMessage(app_.bindings, grid, PageMessage::Create, 0, nullptr);
  }

  app_.pages.currentTab = 0;
  activatePage(app_, this, 0);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    selectTab(app_, index);
    focusCurrentPage();
  });

  showLinkStatus(app_, true);  // the scripts chose the port before the status bar was there
  timer_.start(kLiveTimerPeriodMs, this);
  playbackTimer_.start(kPlaybackClockMs, this);
  playbackClock_.start();
  surface_ = QImage(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32);
  layoutPages();
  focusCurrentPage();
}

void KarveloWindow::focusCurrentPage() {
  // The new tab's page takes the focus (a map tab's keys are its grid's): it never stays
  // behind on a hidden page or wanders into a panel field.
  if (QWidget* page = controls_.widget(pageWindow(app_, app_.pages.currentTab))) page->setFocus();
}

void KarveloWindow::layoutPages() {
  const int w = client_->width(), h = client_->height();
  const int p = panel_ ? panel_->height() : 0;
  stripFrame_->setGeometry(0, 0, w, h);
  tabs_->setGeometry(0, 0, w, tabs_->sizeHint().height());
  stripFrame_->raise();
  if (panel_) {
    panel_->setGeometry(4, h - p - 4, w - 8, p);
    panel_->raise();
  }
  for (int n = 0; n < app_.pages.count; ++n) {
    if (!app_.pages.entries[n].handler) continue;
    QWidget* page = controls_.widget(pageWindow(app_, n));
    if (!page) continue;
    page->setGeometry(0, kPageTop, w, h - p - kSizingFrame - kPageTop);
    page->raise();
  }
}

bool KarveloWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_) {
    if (event->type() == QEvent::Resize) layoutPages();
    if (event->type() == QEvent::Paint && firstPaint_) {
      // Runs after the client's own paint: the window has been painted once.
      QMetaObject::invokeMethod(this, [this] {
        if (auto done = std::move(firstPaint_)) done();
        firstPaint_ = nullptr;
      }, Qt::QueuedConnection);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void KarveloWindow::command(int number) {
  const MenuResult result = runMenuCommand(app_, number);
  // Check items show the model's state, whatever the command changed.
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    const int state = menuCheckState(app_, action->data().toInt());
    if (state >= 0) action->setChecked(state == 1);
  }
  switch (result) {
    case MenuResult::DestroyWindow: destroyWindow(); break;
    case MenuResult::ShowAbout: {
      AboutBox about(this);
      about.exec();
      break;
    }
    case MenuResult::Done:
    case MenuResult::Unknown: break;
  }
}

void KarveloWindow::destroyWindow() {
  if (gone_) return;
  gone_ = true;
  storeGeometryInSettings();
  timer_.stop();
  playbackTimer_.stop();
  surface_ = QImage();
  hide();
  // Posted, as a quit request is: the loop ends once the current message is handled.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

void KarveloWindow::closeEvent(QCloseEvent* event) {
  // The close button is "E&xit": the save question comes while the window is still shown,
  // and a Cancel keeps it open with the document as it was.
  if (!gone_ && runMenuCommand(app_, kMenuExit) != MenuResult::DestroyWindow) {
    event->ignore();
    return;
  }
  destroyWindow();
  event->accept();
}

void KarveloWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer_.timerId()) {
    // A session plays at its own pace, on the playback clock.
    if (!playingSession(app_)) onTimerTick(app_);
    return;
  }
  if (event->timerId() == playbackTimer_.timerId()) {
    onPlaybackClock(app_, static_cast<double>(playbackClock_.restart()));
    playbackBar_->refresh();
    return;
  }
  QMainWindow::timerEvent(event);
}

void KarveloWindow::paintDatalogging(QWidget& page, QPainter& painter) {
  // The graphs are drawn on the offscreen surface and copied to the page in one go. The
  // surface covers the whole page (never less than 1024 x 768): the 1024 x 768 work area bounds
  // a panel's size, not where on the page it stands.
  // It has the screen's pixels, so traces and labels stay crisp on a high-density screen.
  if (surface_.isNull()) return;
  const qreal ratio = page.devicePixelRatioF();
  const QSize logical = surface_.deviceIndependentSize().toSize();
  if (logical.width() < page.width() || logical.height() < page.height() ||
      surface_.devicePixelRatioF() != ratio) {
    const QSize size(std::max(logical.width(), page.width()), std::max(logical.height(), page.height()));
    surface_ = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
  }
  const QRect area = page.rect();
  if (area.isEmpty()) return;
  {
    QPainter work(&surface_);
    work.fillRect(area, page.palette().window());
    platform::QtCanvas canvas;
    canvas.begin(work, font_);
    drawPanels(app_.overlay, canvas);
    canvas.end();
  }
  painter.drawImage(QRectF(area), surface_,
                    QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}
