// The desktop fixture.
#include "desktop_fixture.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "script/script_engine.h"
#include "shell/menu_commands.h"
#include "shell/qt/key_routing.h"

namespace {

// Passing null detaches. When the running application is not a KarveloApplication the cast yields
// null and nothing is attached.
void attachKeys(App* app) {
  if (auto* toolkit = qobject_cast<KarveloApplication*>(QCoreApplication::instance()))
    toolkit->attach(app);
}

}  // namespace

void whenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  // The count sits behind a shared pointer because the lambda is not mutable and its captures are
  // const when it runs.
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      // Stopped before `act` runs, since `act` may spin the event loop and a further tick would
      // call it again.
      timer->stop();
      timer->deleteLater();
      act(modal);
    } else if (++*waited > 2000) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// The addresses must match the bytes openTestRom writes: cells at 256, column axis at 4096, rpm
// axis at 4112.
const char kTestMaps[] = R"(
num getlofuelx() { return 4; }
num getlofuely() { return 3; }
num gethifuelx() { return 4; }
num gethifuely() { return 3; }
num getlofuel() { return 256; }
num gethifuel() { return 512; }
num getloign() { return 768; }
num gethiign() { return 1024; }
num getebc() { return 1280; }
num getmapscl() { return 4096; }
num getmapsen() { return 1; }
num getlorpm() { return 4112; }
num gethirpm() { return 4128; }
)";

KarveloWindow& Desktop::start(const std::string& autoexec) {
  if (!autoexec.empty()) dir.write("autoexec.txt", autoexec);
  attachKeys(app.get());
  session = std::make_unique<DesktopSession>(*app, ui);
  KarveloWindow& w = session->start();
  if (!app->settings) w.resize(1000, 640);  // with a store, the size it remembers
  w.show();
  QApplication::processEvents();
  return w;
}

// A test may call this itself and the destructor calls it again, so it can run twice on one
// session.
void Desktop::finish() {
  ui.realBoxes = false;  // a question left at the end is answered from the queue, never waited on
  if (session) session->finish();
  // The application object outlives the fixture, so it lets go of `app` before that is destroyed.
  attachKeys(nullptr);
}

void Desktop::openTestRom(const std::string& name) {
  std::string rom(32768, '\0');
  // Row-major, 4 bytes a row: cell [2][1] is at 256 + 4 + 2 = 262 and holds 13.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) rom[256 + y * 4 + x] = static_cast<char>(10 * y + x + 1);
  for (int x = 0; x < 4; ++x) rom[256 + 12 + x] = 4;
  const unsigned char axis[4] = {10, 20, 30, 40};
  for (int x = 0; x < 4; ++x) rom[4096 + x] = static_cast<char>(axis[x]);
  const unsigned char rpm[3] = {0, 64, 128};
  for (int y = 0; y < 3; ++y) rom[4112 + y] = static_cast<char>(rpm[y]);
  dir.write(name, rom);
  // Queued before the command, because Open takes its path from this queue.
  ui.memory.queueFile((dir.path() / name).string());
  window().command(kMenuOpen);
  QApplication::processEvents();
}

int Desktop::boxesWith(const std::string& text) const {
  int n = 0;
  for (const auto& box : ui.memory.boxes) n += box.text == text;
  return n;
}

double Desktop::variable(const char* name) const {
  const ScriptSymbol* symbol = findSymbol(app->engine, name);
  // An unknown name also gives 0, so a result of 0 does not prove the variable exists.
  return symbol ? symbol->value : 0;
}

double Desktop::call(const char* name) { return callByName(app->engine, name); }
