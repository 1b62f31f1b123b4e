// The table natives reached from a script: settablevalue, gettablevalue, ResizeTable.
#include <gtest/gtest.h>

#include <string>

#include "shell/app.h"
#include "support/app_fixture.h"

namespace {

// The same natives reached from a script's top level, as the interpreter passes their texts.
class TableNativesFromScriptTest : public AppFixture {};

TEST_F(TableNativesFromScriptTest, ScriptsSetAndReadCellsAndGetToldAboutMissingOnes) {
  startWith(
      "num a = settablevalue(3, 4, 0, 1.1);\n"
      "num b = gettablevalue(3, 4, 0);\n"
      "num c = settablevalue(3, 40, 0, 2);\n"
      "num d = ResizeTable(12, 20, 1);\n"
      "num e = ResizeTable(12, 20, 7);\n");
  EXPECT_DOUBLE_EQ(variable("a"), 1.100000023841858);
  EXPECT_DOUBLE_EQ(variable("b"), 1.100000023841858);
  EXPECT_EQ(variable("c"), 0);
  EXPECT_EQ(variable("d"), 1);
  EXPECT_EQ(variable("e"), 0);
  EXPECT_EQ(app->views[kFuelHi].rows, 20);
  EXPECT_NE(file("script.log").find("settablevalue: no cell [3][40]"), std::string::npos) << file("script.log");
}

}  // namespace
