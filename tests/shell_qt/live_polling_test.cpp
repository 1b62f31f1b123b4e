// Live polling in the window: the status bar's live part, and clicks that arrive mid-poll.
#include "live_polling_test.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "desktop_fixture.h"
#include "livedata/pty_peer.h"
#include "shell/qt/grid_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// The demo's poll: the six requests, then five exchanges in the hook.
const std::string kPolling = std::string(kTestMaps) +
                             "void timer250() { serialWrite(16); serialRead(); serialWrite(17); serialRead();\n"
                             "  serialWrite(18); serialRead(); serialWrite(19); serialRead();\n"
                             "  serialWrite(20); serialRead(); }\n"
                             "SelectCom(1);\n";

QString liveStatus(KarveloWindow& w) {
  auto* label = w.findChild<QLabel*>("statusLive");
  return label ? label->text() : QString("(no statusLive label)");
}

// Notes when the grid window receives a mouse press.
class PressClock : public QObject {
 public:
  explicit PressClock(QObject* grid) : grid_(grid) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && event->type() == QEvent::MouseButtonPress) {
      std::lock_guard<std::mutex> lock(mutex);
      handled.push_back(Clock::now());
    }
    return false;
  }
  std::mutex mutex;
  std::vector<Clock::time_point> handled;

 private:
  QObject* grid_;
};

}  // namespace

void LivePollingTest::statusBarShowsTheLinkState() {
  Desktop d;
  PtyPeer peer("COM1");
  peer.answerWith([](std::uint8_t) { return -1; });  // a silent unit
  KarveloWindow& w = d.start(kPolling + "num stop() { SelectCom(0); }\n");
  QCOMPARE(liveStatus(w), QString("COM1: 38400 8N1, polling"));
  // Three polls without any reply (about 750 ms of timer ticks).
  QTRY_COMPARE_WITH_TIMEOUT(liveStatus(w).left(20), QString("COM1: no reply (18 m"), 20000);
  peer.answerWith([](std::uint8_t code) { return code; });
  QTRY_COMPARE_WITH_TIMEOUT(liveStatus(w), QString("COM1: 38400 8N1, polling"), 20000);
  peer.hangUp();
  QTRY_COMPARE_WITH_TIMEOUT(liveStatus(w), QString("COM1: port lost"), 20000);
  d.call("stop");
  QTRY_COMPARE_WITH_TIMEOUT(liveStatus(w), QString("not polling"), 20000);
}

void LivePollingTest::aClickDuringAPollIsHandledWithoutWaitingForIt() {
  Desktop d;
  PtyPeer peer("COM1");
  KarveloWindow& w = d.start(kPolling);
  d.openTestRom();
  GridWindow* grid = w.grid(kFuelLo);
  QVERIFY(grid && grid->isVisible());
  QWindow* window = w.windowHandle();
  QVERIFY(window);
  const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
  // Cells (1, 1) and (2, 1) in turn, at their place in the top-level window.
  const QPoint cells[2] = {grid->mapTo(&w, QPoint(60 + 60 + 30, 40 + 20 + 10)),
                           grid->mapTo(&w, QPoint(60 + 120 + 30, 40 + 20 + 10))};
  const QPoint global[2] = {w.mapToGlobal(cells[0]), w.mapToGlobal(cells[1])};
  PressClock clock(grid);
  qApp->installEventFilter(&clock);

  // When a poll's first request reaches the unit, a click arrives: the poll then still has
  // ten exchanges to go.
  constexpr int kClicks = 10;
  std::mutex arrivedMutex;
  std::vector<Clock::time_point> arrived;
  peer.answerWith([&](std::uint8_t code) {
    if (code == 27) {
      std::lock_guard<std::mutex> lock(arrivedMutex);
      if (arrived.size() < kClicks) {
        const int n = static_cast<int>(arrived.size()) % 2;
        arrived.push_back(Clock::now());
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, cells[n], cells[n],
                                                            global[n], Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier, mouse));
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, cells[n], cells[n],
                                                            global[n], Qt::LeftButton, Qt::NoButton,
                                                            Qt::NoModifier, mouse));
      }
    }
    return code;
  });
  auto handledCount = [&] {
    std::lock_guard<std::mutex> lock(clock.mutex);
    return clock.handled.size();
  };
  QTRY_COMPARE_WITH_TIMEOUT(handledCount(), static_cast<std::size_t>(kClicks), 30000);
  peer.answerWith([](std::uint8_t code) { return code; });
  qApp->removeEventFilter(&clock);

  std::vector<double> latencies;
  for (int i = 0; i < kClicks; ++i)
    latencies.push_back(std::chrono::duration<double, std::milli>(clock.handled[i] - arrived[i]).count());
  QString list;
  for (double ms : latencies) list += QString::number(ms, 'f', 1) + " ";
  qInfo("click latencies during polls (ms): %s", qPrintable(list));
  // A poll that paused 15 ms per exchange held a click for about 165 ms; 60 ms leaves room for a
  // loaded machine (up to 28 ms seen at load 20) and still tells the two apart.
  for (double ms : latencies) QVERIFY2(ms < 60.0, qPrintable("latencies " + list));
  // The last click (on cell (2, 1)) selected that cell alone.
  const MapView& view = d.app->views[kFuelLo];
  QVERIFY(view.selection[2][1] != 0);
  QVERIFY(view.selection[1][1] == 0);
}
