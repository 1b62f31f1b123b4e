// The message loop's key rule: every key-down, whichever window it is for, first goes to the
// model (Ctrl+Z and Ctrl+Y to the edit history, consumed; any other key to the current page),
// then on to the widget. Keys meant for a modal box or an open menu stay theirs, and so do
// the keys typed into a text field (all but Ctrl+Z and Ctrl+Y).
#pragma once

#include <QApplication>

struct App;

class KarveloApplication final : public QApplication {
  Q_OBJECT
 public:
  // Also sets the application's style, a KarveloStyle.
  KarveloApplication(int& argc, char** argv);
  void attach(App* app) { app_ = app; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  App* app_ = nullptr;
};

// What the loop does with one key-down for a widget (`intoTextField`: a field the user types
// into); true when it was consumed.
bool routeKeyEvent(App& app, const class QKeyEvent& event, bool intoTextField);
