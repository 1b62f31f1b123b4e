// Stand-in host: a map of variables, exported as getvariable for the library to import.
#include "fake_host.h"

#include <map>

#include "zendrik.h"

namespace {
// Tests set variables here; getvariable looks a name up and counts the question even when the name
// is unknown, so a test can see what the library asked for.
std::map<std::string, double>& variables() {
  static std::map<std::string, double> table;
  return table;
}
std::map<std::string, int>& questions() {
  static std::map<std::string, int> table;
  return table;
}
}  // namespace

void setHostVariable(const std::string& name, double value) { variables()[name] = value; }
void clearHostVariables() {
  variables().clear();
  questions().clear();
}
int hostQuestions(const std::string& name) {
  auto it = questions().find(name);
  return it == questions().end() ? 0 : it->second;
}

extern "C" double getvariable(const char* name, unsigned char* found) {
  ++questions()[name];
  auto it = variables().find(name);
  *found = it != variables().end();
  // *found tells an unset name from a variable whose value is 0.
  return *found ? it->second : 0;
}
