// Comparing the document with a reference ROM: decoding with the document's bindings, the
// marks and the difference view, copying from the reference, and the list of changed bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/change_list.h"
#include "editor/edit_history.h"
#include "editor/grid_keys.h"
#include "editor/grid_paint.h"
#include "editor/plot_frame.h"
#include "editor/plot_paint.h"
#include "editor/reference_rom.h"
#include "platform/memory/recording_canvas.h"
#include "shell/cell_status_bar.h"
#include "shell/compare_commands.h"
#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/page_registry.h"
#include "support/document_fixture.h"

namespace {

using platform::DrawOp;
using platform::Rect;
using platform::Rgb;

// The fixture's layout: 16 x 16 maps; Ign Lo at 0x4400 and Ign Hi right after it at 0x4500.
constexpr int kIgnLoAt = 0x4400, kIgnHiAt = 0x4500, kEbcAt = 0x4600, kFuelLoAt = 0x4000;

// Compares the open demo ROM with a second image and checks where the differences show: cell
// marks, the difference view, dashed plot curves, the status bar and the list of changed bytes.
// compareWithImage writes the image to a file and loads it through the menu command, after which
// app->reference holds it. Cell checks work on decoded values, while the change list works on the
// bytes a save would write. The document has to be open before the reference is loaded, because
// opening or closing a document ends the comparison.
class ReferenceCompareTest : public DocumentFixture {
 protected:
  void SetUp() override {
    startWorkspace();
    ASSERT_TRUE(openDemo());
  }

  // Writes `image` as the reference file and loads it through "Compare with...".
  void compareWithImage(const std::string& image, const std::string& name = "ref.bin") {
    writeFile(name, image);
    ui.queueFile(pathOf(name));
    runMenuCommand(*app, kMenuCompareWith);
  }

  // The image Save would write now, as file content.
  std::string wouldSave() {
    // The buffer is shared between calls, but each result is copied into the returned string, so a
    // later call leaves an earlier preview as it was.
    static std::uint8_t image[kRomSize];
    imageASaveWouldWrite(app->editor, image);
    return std::string(reinterpret_cast<const char*>(image), kRomSize);
  }

  // Each call paints on a new canvas, so the recorded operations belong to one paint, while the
  // brush cache lives as long as the test.
  platform::RecordingCanvas paint(const MapView& view) {
    platform::RecordingCanvas canvas;
    paintGrid(app->editor, view, brushes, canvas);
    return canvas;
  }

  // The pixel area of cell [x][y]: cells are 60 x 20 and start at (60, 40), after the headers.
  // Cell [4][1] is {300, 60, 360, 80}.
  static Rect cell(int x, int y) { return Rect{60 + 60 * x, 40 + 20 * y, 120 + 60 * x, 60 + 20 * y}; }

  // The mark fills drawn inside cell [x][y].
  static int marksIn(const platform::RecordingCanvas& canvas, int x, int y) {
    const Rect c = cell(x, y);
    int n = 0;
    // A fill counts when it lies wholly inside the cell, so a mark that spilled over a border
    // would be missed here and fail the count.
    for (const DrawOp& op : canvas.ops)
      n += op.kind == DrawOp::FillRect && op.colour == kChangedMark && op.rect.left >= c.left &&
           op.rect.right <= c.right && op.rect.top >= c.top && op.rect.bottom <= c.bottom;
    return n;
  }

  MapView& ignLo() { return app->views[kIgnLo]; }
  BrushCache brushes;
};

TEST_F(ReferenceCompareTest, DecodesWithTheDocumentsBindingsAndLeavesTheDocumentAlone) {
  std::string reference = demoImage();
  // Ignition maps hold one byte per cell, row by row, so grid[3][2] is byte 2 * 16 + 3 = 35 of the
  // map. Four steps of the byte make one degree.
  reference[kIgnLoAt + 2 * 16 + 3] = static_cast<char>(reference[kIgnLoAt + 2 * 16 + 3] + 4);  // +1 degree
  userEdit();  // one snapshot, saved flag clear
  // The pool, the grids and the history state are copied before the reference is loaded and
  // compared again afterwards, to show that decoding the reference writes into none of them.
  static BufferPool before;
  std::memcpy(before.bytes, app->document.pool.bytes, kPoolSize);
  MapGrid grids[kMapViewCount];
  for (int t = 0; t < kMapViewCount; ++t) std::memcpy(grids[t], app->views[t].grid, sizeof(MapGrid));
  const int newest = app->history.newest, cursor = app->history.cursor;
  static HistorySnapshot shown;  // the state at the cursor
  // slotAt turns the cursor into the slot that holds its state. The reference stays bound to that
  // slot, so the later memcmp reads its present content against the copy in shown.
  const HistorySnapshot& state = app->history.slots[app->history.slotAt[cursor]];
  std::memcpy(&shown, &state, sizeof shown);
  // Set by hand because the edit cleared it; a comparison that cleared the flag would then show
  // below.
  app->document.saved = true;

  compareWithImage(reference);
  ASSERT_TRUE(comparing(app->reference));

  EXPECT_EQ(std::memcmp(before.bytes, app->document.pool.bytes, kPoolSize), 0);
  for (int t = 0; t < kMapViewCount; ++t)
    EXPECT_EQ(std::memcmp(grids[t], app->views[t].grid, sizeof(MapGrid)), 0) << t;
  EXPECT_EQ(app->history.newest, newest);
  EXPECT_EQ(app->history.cursor, cursor);
  EXPECT_EQ(std::memcmp(&shown, &state, sizeof shown), 0);
  EXPECT_TRUE(app->document.saved);

  // Only the changed byte's cell differs; Fuel Lo's edited cell differs from the file too.
  for (int t = 0; t < kMapViewCount; ++t)
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 16; ++y) {
        const MapView& view = app->views[t];
        const bool changed = (t == kIgnLo && x == 3 && y == 2) || (t == kFuelLo && x == 0 && y == 0);
        EXPECT_EQ(cellDiffers(app->reference, view, x, y), changed) << t << " [" << x << "][" << y << "]";
      }
  EXPECT_FLOAT_EQ(referenceValue(app->reference, ignLo(), 3, 2), ignLo().grid[3][2] + 1);
  // The difference is the document minus the reference: the reference byte was raised by one
  // degree, which gives -1, while the user's edit raised the document's fuel cell, which gives
  // +0.25.
  EXPECT_FLOAT_EQ(cellDifference(app->reference, ignLo(), 3, 2), -1);
  EXPECT_FLOAT_EQ(cellDifference(app->reference, app->views[kFuelLo], 0, 0), 0.25f);
}

TEST_F(ReferenceCompareTest, AShortFileIsPaddedWithZeros) {
  // The file ends 8 cells into Ign Lo's first row.
  compareWithImage(demoImage().substr(0, kIgnLoAt + 8));
  ASSERT_TRUE(comparing(app->reference));
  for (int x = 0; x < 16; ++x) {
    const float expected = x < 8 ? ignLo().grid[x][0] : -6.0f;  // byte 0 decodes to -6
    EXPECT_EQ(referenceValue(app->reference, ignLo(), x, 0), expected) << x;
  }
  // Ign Hi starts at 0x4500, past the cut at 0x4408, so all its cells come from padding. Fuel Lo
  // ends before the cut and still matches the document.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(referenceValue(app->reference, app->views[kIgnHi], x, y), -6.0f);
      EXPECT_EQ(referenceValue(app->reference, app->views[kFuelLo], x, y), app->views[kFuelLo].grid[x][y]);
    }
}

TEST_F(ReferenceCompareTest, CommandsNeedAReferenceAndOpenOrCloseEndsIt) {
  // Each of the four commands must answer with the same box, hence the count of 4 below.
  for (int command : {kMenuShowDifference, kMenuCopyFromReference, kMenuListChangedBytes, kMenuStopComparing})
    runMenuCommand(*app, command);
  EXPECT_EQ(boxCount(kNoReference), 4);
  EXPECT_EQ(app->history.newest, 0);  // the copy took no snapshot

  compareWithImage(demoImage());
  ASSERT_TRUE(comparing(app->reference));
  runMenuCommand(*app, kMenuStopComparing);
  EXPECT_FALSE(comparing(app->reference));

  compareWithImage(demoImage());
  ASSERT_TRUE(openDemo("b.bin"));  // Open closes first; the question gets No
  EXPECT_FALSE(comparing(app->reference));
  compareWithImage(demoImage());
  closeDocument(*app);
  EXPECT_FALSE(comparing(app->reference));

  // Without a document there is nothing to compare; a file that cannot be read starts nothing.
  runMenuCommand(*app, kMenuCompareWith);
  EXPECT_EQ(boxCount(kNoRomOpen), 1);
  ASSERT_TRUE(openDemo());
  // Nothing was written under this name, so the dialog is answered but the read fails, and the
  // comparison must not start.
  ui.queueFile(pathOf("missing.bin"));
  runMenuCommand(*app, kMenuCompareWith);
  EXPECT_FALSE(comparing(app->reference));
  EXPECT_EQ(boxCount("Failed to open"), 1);
}

TEST_F(ReferenceCompareTest, DifferingCellsAreMarkedWithAnInnerFrame) {
  std::string reference = demoImage();
  // Column 4 of row 1 differs by a single step of its byte, a quarter of a degree, which is
  // already enough for a mark.
  reference[kIgnLoAt + 1 * 16 + 4] = static_cast<char>(reference[kIgnLoAt + 1 * 16 + 4] + 1);
  EXPECT_EQ(marksIn(paint(ignLo()), 4, 1), 0);  // not comparing yet
  compareWithImage(reference);
  for (int mode : {kModeGrid, kModeLambdaLog, kModeDutyCycle}) {
    setViewMode(*app, mode);
    const platform::RecordingCanvas canvas = paint(ignLo());
    // A frame is four fills, one for each side. The neighbours to the left and above share a
    // border with the cell and must get none.
    EXPECT_EQ(marksIn(canvas, 4, 1), 4) << mode;
    EXPECT_EQ(marksIn(canvas, 3, 1), 0) << mode;
    EXPECT_EQ(marksIn(canvas, 4, 0), 0) << mode;
    // The frame: two pixels wide, inside the cell.
    const Rect c = cell(4, 1);
    EXPECT_NE(canvas.fillAt(Rect{c.left, c.top, c.right, c.top + 2}), nullptr);
    // The side strips leave out the top and bottom two pixels, which belong to the horizontal
    // strips. For this cell the right one is {358, 62, 360, 78}.
    EXPECT_NE(canvas.fillAt(Rect{c.right - 2, c.top + 2, c.right, c.bottom - 2}), nullptr);
  }
  setViewMode(*app, kModeGrid);
  runMenuCommand(*app, kMenuStopComparing);
  EXPECT_EQ(marksIn(paint(ignLo()), 4, 1), 0);
}

TEST_F(ReferenceCompareTest, DifferenceViewUsesADivergingScaleRoundZero) {
  compareWithImage(demoImage());
  MapView& view = ignLo();
  view.grid[0][0] += 2;     // the largest difference: full red
  view.grid[1][0] -= 1;     // half way to blue
  view.grid[2][0] += 0.5f;  // a quarter of the way to red
  view.selection[3][0] = 1;
  view.grid[3][0] -= 2;     // selected: still shows selected
  view.liveX = 20;          // no live block
  view.liveY = 20;
  runMenuCommand(*app, kMenuShowDifference);
  EXPECT_EQ(menuCheckState(*app, kMenuShowDifference), 1);
  const platform::RecordingCanvas canvas = paint(view);
  struct Case { int x; Rgb fill; const char* text; };
  // The scale's end is the map's largest absolute difference, here 2. A difference of 0.5 is a
  // quarter of it, so green and blue fall to 255 * 0.75 = 191.25, cut to 191; -1 is half of it, so
  // red and green fall to 127.
  const Case cases[] = {
      {0, {255, 0, 0}, "2.00"}, {1, {127, 127, 255}, "-1.00"}, {2, {255, 191, 191}, "0.50"},
      {3, {0, 0, 192}, "-2.00"}, {4, {255, 255, 255}, "0.00"},
  };
  for (const Case& c : cases) {
    const DrawOp* fill = canvas.fillAt(cell(c.x, 0));
    ASSERT_NE(fill, nullptr) << c.x;
    EXPECT_EQ(fill->colour, c.fill) << c.x;
    // The text is looked up by its position, which depends on its length, so this checks the
    // placement as well as the characters.
    const platform::Point at = textOrigin(cell(c.x, 0), static_cast<int>(std::strlen(c.text)));
    const DrawOp* text = canvas.textAt(at.x, at.y);
    ASSERT_NE(text, nullptr) << c.x;
    EXPECT_EQ(text->text, c.text) << c.x;
  }
  // The scale follows the map's own largest difference.
  EXPECT_EQ(differenceColour(-4, 4), (Rgb{0, 0, 255}));
  // A map without differences has a largest difference of 0; the colour must then be white, with
  // no division by zero.
  EXPECT_EQ(differenceColour(1, 0), (Rgb{255, 255, 255}));
  // A value beyond the scale is held at its end: 8 on a scale of 4 is still full red.
  EXPECT_EQ(differenceColour(8, 4), (Rgb{255, 0, 0}));
  // Other modes keep their own cells; the toggle switches back.
  runMenuCommand(*app, kMenuShowDifference);
  EXPECT_EQ(paint(view).fillAt(cell(0, 0))->colour, colourOf(view, view.grid[0][0], kModeGrid));
}

TEST_F(ReferenceCompareTest, CopySelectionFromReferenceIsOneUndoableEdit) {
  std::string reference = demoImage();
  // Byte 100 decodes to 100 / 4 - 6 = 19. Three reference cells change but two are selected below,
  // so the third shows that the copy keeps to the selection.
  for (int x = 0; x < 3; ++x) reference[kIgnLoAt + x] = 100;  // 19 degrees
  compareWithImage(reference);
  // The copy command is given no map and works on the current tab's, so the tab has to be chosen
  // first.
  selectTab(*app, kTabIgnLo);
  MapView& view = ignLo();
  const float before[3] = {view.grid[0][0], view.grid[1][0], view.grid[2][0]};
  view.selection[0][0] = view.selection[1][0] = 1;
  app->document.saved = true;
  const int snapshots = app->history.newest;
  runMenuCommand(*app, kMenuCopyFromReference);
  EXPECT_EQ(view.grid[0][0], 19.0f);
  EXPECT_EQ(view.grid[1][0], 19.0f);
  EXPECT_EQ(view.grid[2][0], before[2]);  // not selected
  EXPECT_EQ(app->history.newest, snapshots + 1);
  EXPECT_FALSE(app->document.saved);
  EXPECT_FALSE(cellDiffers(app->reference, view, 0, 0));
  // Both cells were copied under one snapshot, so a single undo must bring back all the old
  // values.
  routeKeyDown(*app, kKeyZ, true);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(view.grid[x][0], before[x]) << x;
}

TEST_F(ReferenceCompareTest, TheSaveImageIsWhatSaveWritesAndChangesNothing) {
  // -6 is the value of byte 0, the lowest an ignition cell can store, so -7.5 cannot be written as
  // it stands.
  ignLo().grid[0][0] = -7.5f;  // Save lowers this to -6 in the grid; the preview must not
  ignLo().grid[1][0] = 10;
  static BufferPool before;
  std::memcpy(before.bytes, app->document.pool.bytes, kPoolSize);
  const MapView copy = ignLo();
  // Taken before the save, because Save changes the out-of-range cell in the grid itself. The file
  // must then equal this preview byte for byte.
  const std::string preview = wouldSave();
  EXPECT_EQ(std::memcmp(before.bytes, app->document.pool.bytes, kPoolSize), 0);
  EXPECT_EQ(std::memcmp(copy.grid, ignLo().grid, sizeof(MapGrid)), 0);
  ASSERT_TRUE(saveDocument(*app));
  EXPECT_EQ(file("a.bin"), preview);
}

TEST_F(ReferenceCompareTest, ChangedBytesRunNeverSpanTwoRegions) {
  // Starting from the bytes a save would write leaves no differences except the ones flipped
  // below.
  std::string reference = wouldSave();
  auto flip = [&](int from, int to) {
    // Inverting the bits changes a byte whatever its value, so each byte in the range is sure to
    // differ.
    for (int i = from; i <= to; ++i) reference[i] = static_cast<char>(~reference[i]);
  };
  flip(kFuelLoAt - 2, kFuelLoAt + 1);  // outside maps into Fuel Lo
  flip(kIgnHiAt - 2, kIgnHiAt + 1);    // across the end of Ign Lo into Ign Hi
  flip(kEbcAt + 255, kEbcAt + 256);    // the end of EBC Map and the byte after it
  flip(0x7000, 0x7012);
  compareWithImage(reference);
  ChangeRun runs[16];
  const int total = listChangeRuns(app->editor, runs, 16);
  struct Expected { int start, end, table; };
  // Both ends are inclusive and -1 means outside the maps. The first three flipped ranges each
  // cross a region's border and split in two, and the fourth stays whole: 2 + 2 + 2 + 1 = 7 runs.
  const Expected expected[] = {
      {0x3FFE, 0x3FFF, -1},    {0x4000, 0x4001, kFuelLo}, {0x44FE, 0x44FF, kIgnLo},
      {0x4500, 0x4501, kIgnHi}, {0x46FF, 0x46FF, kEbcMap}, {0x4700, 0x4700, -1},
      {0x7000, 0x7012, -1},
  };
  ASSERT_EQ(total, 7);
  for (int i = 0; i < total; ++i) {
    EXPECT_EQ(runs[i].start, expected[i].start) << i;
    EXPECT_EQ(runs[i].end, expected[i].end) << i;
    EXPECT_EQ(runs[i].table, expected[i].table) << i;
  }

  runMenuCommand(*app, kMenuListChangedBytes);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text,
            "3FFE-3FFF 2 bytes outside maps\n4000-4001 2 bytes Fuel Lo\n44FE-44FF 2 bytes Ign Lo\n"
            "4500-4501 2 bytes Ign Hi\n46FF-46FF 1 byte EBC Map\n4700-4700 1 byte outside maps\n"
            "7000-7012 19 bytes outside maps");
  // An edit shows at once: the grids are encoded into the preview, not the file's bytes.
  ignLo().grid[5][5] += 1;
  // Cell [5][5] is byte 0x4400 + 5 * 16 + 5 = 0x4455, which touches none of the flipped bytes, so
  // it forms an eighth run.
  EXPECT_EQ(listChangeRuns(app->editor, runs, 16), 8);
}

TEST_F(ReferenceCompareTest, TheBoxListsAtMost200Runs) {
  std::string reference = wouldSave();
  // Flipping every second byte keeps the changes apart, so each is a run of its own. The 200th,
  // the last one listed, is at 0x7000 + 2 * 199 = 0x718E.
  for (int i = 0; i < 205; ++i) reference[0x7000 + 2 * i] = static_cast<char>(~reference[0x7000 + 2 * i]);
  compareWithImage(reference);
  runMenuCommand(*app, kMenuListChangedBytes);
  const std::string& text = ui.boxes.back().text;
  int lines = 1;
  for (char c : text) lines += c == '\n';
  // 200 lines for runs and one closing line that counts the remaining 5.
  EXPECT_EQ(lines, 201);
  EXPECT_EQ(text.find("7000-7000 1 byte outside maps\n7002-7002 1 byte outside maps\n"), 0u);
  EXPECT_NE(text.find("718E-718E 1 byte outside maps\n... and 5 more"), std::string::npos);
  // The closing line is 14 characters long, so the text ends with it and has no newline after it.
  EXPECT_EQ(text.rfind("... and 5 more"), text.size() - 14);
}

TEST_F(ReferenceCompareTest, StatusTextShowsReferenceAndDifference) {
  std::string reference = demoImage();
  compareWithImage(reference);
  MapView& view = ignLo();
  const float ref = referenceValue(app->reference, view, 2, 3);
  view.grid[2][3] = ref + 2;
  char text[128];
  referenceStatusText(*app, kIgnLo, 2, 3, text, sizeof text);
  char expected[128];
  // The percentage is taken of the reference's absolute value, so it keeps the sign of the
  // difference: a reference of -4 gives 200 / 4 = +50.00%. A reference of 0 has no percentage.
  if (ref != 0)
    std::snprintf(expected, sizeof expected, "reference %.2f, difference +2.00 (%+.2f%%)", ref, 200.0 / std::fabs(ref));
  else
    std::snprintf(expected, sizeof expected, "reference 0.00, difference +2.00");
  EXPECT_STREQ(text, expected);
  // Column 20 lies outside the 16 columns, so there is no text to report and the length is 0.
  EXPECT_EQ(referenceStatusText(*app, kIgnLo, 20, 3, text, sizeof text), 0);
  runMenuCommand(*app, kMenuStopComparing);
  EXPECT_EQ(referenceStatusText(*app, kIgnLo, 2, 3, text, sizeof text), 0);
  // The buffer must be emptied too, or a caller that ignores the length would show the text of an
  // earlier cell.
  EXPECT_STREQ(text, "");
}

TEST_F(ReferenceCompareTest, ThePlotDrawsTheReferenceDashedUnderEachCurve) {
  std::string reference = demoImage();
  // Column 1 of row 3, raised by 40 steps of a quarter of a degree. In the plot that is point 3 of
  // curve 1, as a column is a curve and a row a point on it.
  reference[kIgnLoAt + 3 * 16 + 1] = static_cast<char>(reference[kIgnLoAt + 3 * 16 + 1] + 40);  // +10
  MapView& view = ignLo();
  view.clientWidth = 1000;
  view.clientHeight = 630;
  // Paints afresh on each call and keeps the dashed polylines, which leaves out lines drawn in
  // other pen styles.
  auto dashed = [&] {
    platform::RecordingCanvas canvas;
    paintPlot(app->editor, view, canvas);
    std::vector<DrawOp> lines;
    for (const DrawOp& op : canvas.ops)
      if (op.kind == DrawOp::Polyline && op.pen.style == platform::PenStyle::Dash) lines.push_back(op);
    return lines;
  };
  EXPECT_TRUE(dashed().empty());
  compareWithImage(reference);
  const std::vector<DrawOp> lines = dashed();
  // All 16 curves get a reference line, including the 15 that do not differ from it.
  ASSERT_EQ(lines.size(), 16u);
  PlotFrame frame;
  ASSERT_TRUE(plotFrameOf(view, frame));
  ASSERT_EQ(lines[1].points.size(), 16u);
  // The reference runs 10 above the document at the changed point and coincides with it at point
  // 2, where the bytes are equal.
  EXPECT_EQ(lines[1].points[3].y, plotValueY(frame, view.grid[1][3] + 10));
  EXPECT_EQ(lines[1].points[2].y, plotValueY(frame, view.grid[1][2]));
  EXPECT_EQ(lines[1].pen.colour, plotCurveColour(1, 16));
}

}  // namespace

namespace {

TEST_F(ReferenceCompareTest, TheStatusBarFollowsThePointerWhileComparing) {
  selectTab(*app, kTabIgnLo);
  ignLo().grid[1][0] += 1;
  // Bound once and read again after each pointer move; a copy would keep the first text.
  const std::string& status = window.statusText(platform::StatusPart::Cell);
  // (130 - 60) / 60 gives column 1 and (45 - 40) / 20 gives row 0.
  gridPointerAt(*app, ignLo(), 130, 45);  // cell [1][0]
  EXPECT_EQ(status.rfind("Cell 1, 0 at ", 0), 0u) << status;
  EXPECT_EQ(status.find("reference"), std::string::npos) << "not comparing: the cell alone";
  compareWithImage(demoImage());
  // Starting a comparison does not rewrite the text while the pointer stays in its cell, so it has
  // to leave and return before the reference appears.
  gridPointerAt(*app, ignLo(), 131, 45);  // the same cell: the status bar is as it was
  gridPointerAt(*app, ignLo(), 10, 10);   // over the headers: the current cell [0][0]
  gridPointerAt(*app, ignLo(), 130, 45);
  char expected[160];
  referenceStatusText(*app, kIgnLo, 1, 0, expected, sizeof expected);
  // The reference text comes last, after a separator of three characters, which is why 3 is taken
  // off as well.
  EXPECT_EQ(status.substr(status.size() - std::string(expected).size() - 3), std::string(" | ") + expected);
  EXPECT_NE(status.find("difference +1.00"), std::string::npos) << status;
  gridPointerAt(*app, ignLo(), 10, 10);
  EXPECT_EQ(status.rfind("Cell 0, 0 at ", 0), 0u) << status;
  // Cell [0][0] was not edited, and a difference of zero is still written with its plus sign.
  EXPECT_NE(status.find("difference +0.00"), std::string::npos) << status;
}

}  // namespace
