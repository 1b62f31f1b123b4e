// The script controls' values as the edit history keeps them, read and set through the
// program's control table.
#pragma once

#include "editor/edit_history.h"

struct App;

class ScriptControlValues final : public ControlValues {
 public:
  explicit ScriptControlValues(App& app) : app_(app) {}
  int count() const override;
  void read(int from, int to, double* values) override;
  void restore(int item, double value) override;

 private:
  App& app_;
};
