// The "3D" view under the shell's status bar: the cell under the pointer.
#include <gtest/gtest.h>

#include "editor/surface_test_fixture.h"
#include "editor/surface_view.h"
#include "shell/app.h"
#include "shell/cell_status_bar.h"
#include "shell/page_registry.h"

namespace {

using SurfaceStatusTest = SurfaceTestOf<App>;

TEST_F(SurfaceStatusTest, TheStatusBarTellsAboutTheCellUnderThePointer) {
  buildPages(*objects);  // the current tab shows Ign Lo
  createHeadlessGridPages(*objects);
  selectTab(*objects, kTabIgnLo);
  view.functions.columnLabel = columnName;  // the pages gave the views their own functions
  view.functions.rowLabel = rowName;
  look(0, 35);
  SurfaceProjection pr;
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  const SurfacePoint p = pr.project(3, 1, -6);
  surfacePointerAt(*objects, view, static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_EQ(view.hoverX, 3);
  EXPECT_EQ(view.hoverY, 1);
  EXPECT_EQ(window.statusText(platform::StatusPart::Cell).rfind("Cell 3, 1", 0), 0u)
      << window.statusText(platform::StatusPart::Cell);
  surfacePointerAt(*objects, view, 2, 2);  // beside the surface: the current cell again
  EXPECT_EQ(view.hoverX, -1);
}

}  // namespace
