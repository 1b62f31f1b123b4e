// The window-test classes, by the name CTest runs them under.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "desktop_fixture.h"

struct Suite {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};
const std::vector<Suite>& suites();
