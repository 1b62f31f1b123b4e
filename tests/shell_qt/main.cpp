// Runs one window-test class by name (the CTest entries), or all of them.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "shell/qt/key_routing.h"
#include "suites.h"

int main(int argc, char** argv) {
  KarveloApplication toolkit(argc, argv);
  toolkit.setQuitOnLastWindowClosed(false);
  // Whatever a test stores goes to a directory of its own, never to the user's settings.
  QTemporaryDir settingsDir;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, settingsDir.path());
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> args{argv[0]};
  for (int i = only ? 2 : 1; i < argc; ++i) args.push_back(argv[i]);
  int failed = 0;
  for (const Suite& suite : suites()) {
    if (only && std::strcmp(only, suite.name) != 0) continue;
    std::unique_ptr<QObject> test = suite.make();
    failed += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
  }
  return failed;
}
