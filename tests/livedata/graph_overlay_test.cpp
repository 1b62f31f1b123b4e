// The graph overlay: settings.ini, datalog.csv's exact text, histories, panel painting.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "livedata/graph_overlay.h"
#include "livedata/overlay_settings.h"
#include "livedata/settings_file.h"
#include "platform/memory/recording_canvas.h"
#include "support/temp_dir.h"

namespace {

using platform::DrawOp;

// Gives each test its own directory and a fresh overlay. The destructor closes the overlay first;
// then overlay_ and last dir are destroyed, in reverse order of declaration.
class OverlayTest : public ::testing::Test {
 protected:
  // An empty string writes no file at all, which is how tests set up a missing settings.ini.
  void load(const std::string& settings) {
    if (!settings.empty()) dir.write("settings.ini", settings);
    loadOverlaySettings(overlay());
  }
  GraphOverlay& overlay() { return *overlay_; }
  std::string datalog() const { return dir.read("datalog.csv"); }
  ~OverlayTest() override { closeOverlay(*overlay_); }

  TempDir dir;
  // Held by pointer so that a test can swap in a new overlay between its cases.
  std::unique_ptr<GraphOverlay> overlay_ = std::make_unique<GraphOverlay>();
};

TEST_F(OverlayTest, SettingsConfigureInputsAndPanels) {
  load(kOverlaySettings);
  const GraphOverlay& o = overlay();
  EXPECT_EQ(o.inputCount, 3);
  EXPECT_EQ(o.panelCount, 1);
  EXPECT_EQ(o.labelColumnWidth, 40);
  EXPECT_STREQ(o.inputs[1].name, "B");
  EXPECT_EQ(o.inputs[1].value, 85.5f);
  EXPECT_TRUE(o.inputs[2].hasPen);
  EXPECT_EQ(o.inputs[2].pen.style, platform::PenStyle::Dot);
  EXPECT_STREQ(o.inputs[3].name, "D");  // the input that ends the list is read, without a pen
  EXPECT_EQ(o.inputs[3].value, 7.0f);
  EXPECT_FALSE(o.inputs[3].hasPen);
  // A name missing from the file would read as "NULL", so the empty string shows that reading
  // stopped at input 3.
  EXPECT_EQ(o.inputs[4].name[0], '\0');
  const GraphPanel& p = o.panels[0];
  EXPECT_EQ(p.enabledCount, 2);
  EXPECT_EQ(p.historyLengthMarker, kGraphHistoryLength);
  EXPECT_TRUE(p.prepared);
  EXPECT_EQ(p.pen.colour, (platform::Rgb{200, 0, 0}));
  EXPECT_EQ(o.panels[1].width, 0);
}

// One text packs in the reading rules: a byte order mark and leading blanks are skipped, section
// and key names ignore case, and quotes, trailing blanks and the carriage return are dropped from
// values.
TEST(SettingsFile, ReadsAsTheProfileFunctionsDo) {
  SettingsFile s;
  const std::string text =
      "\xEF\xBB\xBF[input0]\n"
      "  NAME = \"Boost psi\" \r\n"
      "maxval=12abc\n"
      "MaxVal=99\n"            // the first of a key counts
      "graph_r=300\n"
      "\t[Graph0]\n"
      "GraphWidth=0x20\n"
      "Name=ThisNameIsLongerThanFifteen\n"
      "[Input1]\n"
      "Name=AFR ;wideband\n"   // no comments after a value
      "MinVal:5\n"             // no '=': no key
      "Max:Val=7\n";
  s.loadText(text.data(), text.size());
  EXPECT_STREQ(s.text("Input0", "Name"), "Boost psi");
  EXPECT_STREQ(s.text("INPUT0", "name"), "Boost psi");
  // Reading stops at the first character that is no digit, so 12abc gives 12; the later MaxVal=99
  // is the same key in other case and is ignored.
  EXPECT_EQ(s.integer("Input0", "MaxVal"), 12);
  // A missing key reads as the text "NULL", and as 0 when a number is asked for.
  EXPECT_STREQ(s.text("Input0", "MinVal"), "NULL");
  EXPECT_EQ(s.integer("Input0", "MinVal"), 0);
  EXPECT_EQ(s.number("Input0", "MinVal"), 0.0f);
  // Integers are not limited to a colour's range; the low byte of 300 is 300 - 256 = 44.
  EXPECT_EQ(s.integer("Input0", "graph_r") & 0xFF, 44);
  EXPECT_EQ(s.integer("graph0", "GraphWidth"), 0);  // decimal reading: 0x20 reads as 0
  EXPECT_STREQ(s.text("Missing", "Name"), "NULL");
  EXPECT_STREQ(s.text("Input1", "Name"), "AFR ;wideband");
  EXPECT_STREQ(s.text("Input1", "MinVal"), "NULL");
  // Only '=' separates key from value, so a colon may be part of the key.
  EXPECT_STREQ(s.text("Input1", "Max:Val"), "7");
  // Values out of range saturate: integers at the int32 limit, floats at infinity.
  EXPECT_EQ(settingsInteger("99999999999"), INT32_MAX);
  EXPECT_EQ(settingsNumber("1e300"), INFINITY);
}

// Fifteen characters are kept. Input1 has no MaxVal and so ends the list, but its name has been
// read by then.
TEST_F(OverlayTest, NamesAreCutToFifteenCharacters) {
  load("[Input0]\nName=ThisNameIsLongerThanFifteen\nMaxVal=1\n[Input1]\n");
  EXPECT_STREQ(overlay().inputs[0].name, "ThisNameIsLonge");
  EXPECT_STREQ(overlay().inputs[1].name, "NULL");  // missing name, read before MaxVal ends it
}

TEST_F(OverlayTest, DatalogHasTheExactHeaderAndRows) {
  load(kOverlaySettings);
  // The header is written on loading, before any row, and has ten columns however many inputs
  // exist. D ended the list, so its column is headed NA, yet its value 7 appears in the rows.
  EXPECT_EQ(datalog(), "A, B, C, NA, NA, NA, NA, NA, NA, NA\r\n");
  setInputValue(overlay(), 0, 3000);
  appendRow(overlay());
  // On disk without closing the file.
  EXPECT_EQ(datalog(),
            "A, B, C, NA, NA, NA, NA, NA, NA, NA\r\n"
            "3000, 85.5, 14.7, 7, 0, 0, 0, 0, 0, 0\r\n");
}

TEST_F(OverlayTest, ValuesAreWrittenWithSixSignificantDigits) {
  load("");
  struct Case {
    float value;
    const char* text;
  };
  // The cases sit on both sides of the switch to exponent form: 123456 stays plain while 1e6 does
  // not, and 0.0001 stays plain while 0.00001 does not.
  const Case cases[] = {{14.7f, "14.7"},        {-2.5f, "-2.5"},   {123456.0f, "123456"},
                        {1234567.0f, "1.23457e+06"}, {1e6f, "1e+06"}, {0.0001f, "0.0001"},
                        {0.00001f, "1e-05"},     {0.1f, "0.1"},     {1.0f / 3, "0.333333"}};
  std::string expected = "NA, NA, NA, NA, NA, NA, NA, NA, NA, NA\r\n";
  for (const Case& c : cases) {
    // Input 9 is the last column, so nine zeros come before it; with no settings loaded,
    // inputCount is 0 and the value is still stored and logged.
    setInputValue(overlay(), 9, c.value);
    appendRow(overlay());
    expected += std::string("0, 0, 0, 0, 0, 0, 0, 0, 0, ") + c.text + "\r\n";
  }
  EXPECT_EQ(datalog(), expected);
  EXPECT_EQ(overlay().rowCount, static_cast<std::int32_t>(std::size(cases)));
}

TEST_F(OverlayTest, NoSettingsFileConfiguresNothingButStillLogs) {
  load("");
  EXPECT_EQ(overlay().inputCount, 0);
  EXPECT_EQ(overlay().panelCount, 0);
  appendRow(overlay());
  EXPECT_EQ(datalog(), "NA, NA, NA, NA, NA, NA, NA, NA, NA, NA\r\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
}

TEST_F(OverlayTest, DatalogThatCannotBeCreatedLeavesTheOverlayWorking) {
  // A directory of that name makes creating the file fail. It has to exist before load(), which
  // opens the log.
  std::filesystem::create_directory(dir.path() / "datalog.csv");
  load(kOverlaySettings);
  EXPECT_EQ(overlay().datalog, nullptr);
  EXPECT_EQ(overlay().panelCount, 1);
  setInputValue(overlay(), 0, 42);
  appendRow(overlay());
  EXPECT_EQ(panelSample(overlay().panels[0], 0, 0), 42);
}

TEST_F(OverlayTest, HistoriesTruncateAndDropTheOldest) {
  load(kOverlaySettings);
  GraphPanel& p = overlay().panels[0];
  struct Case {
    float value;
    std::int32_t sample;
  };
  // Samples are cut toward zero, so 14.9 gives 14 and -3.7 gives -3. NaN becomes 0 and a value too
  // large stops at INT32_MAX.
  for (Case c : {Case{14.9f, 14}, Case{-0.5f, 0}, Case{-3.7f, -3}, Case{NAN, 0}, Case{1e20f, INT32_MAX}}) {
    setInputValue(overlay(), 1, c.value);
    appendRow(overlay());
    // Input 1 is not among the inputs this panel draws, so histories are kept for inputs that are
    // not enabled as well.
    EXPECT_EQ(panelSample(p, 1, 0), c.sample) << c.value;
  }
  // Pushes the values 0 to kGraphHistoryLength, one more than fits, so slot k ends up holding
  // kGraphHistoryLength - k and the 0 has dropped out.
  for (int i = 0; i < kGraphHistoryLength + 1; ++i) {
    setInputValue(overlay(), 0, static_cast<float>(i));
    appendRow(overlay());
  }
  EXPECT_EQ(panelSample(p, 0, 0), kGraphHistoryLength);       // newest at 0
  EXPECT_EQ(panelSample(p, 0, kGraphHistoryLength - 1), 1);  // the first two are gone
  EXPECT_EQ(overlay().panels[1].history[0][0], 0);           // no panel, no shift
}

// The operations of one panel's paint.
std::vector<DrawOp> paint(const GraphOverlay& o) {
  platform::RecordingCanvas canvas;
  drawPanels(o, canvas);
  return canvas.ops;
}

TEST_F(OverlayTest, BackgroundHasFillSeparatorsGridAndLabels) {
  load(kOverlaySettings);
  std::vector<DrawOp> ops = paint(overlay());
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, DrawOp::Clip);
  // The panel starts at (10, 20) and measures 200 by 100. Later checks subtract this origin to
  // work in panel coordinates.
  EXPECT_EQ(ops[0].rect, (platform::Rect{10, 20, 210, 120}));
  EXPECT_EQ(ops[1].kind, DrawOp::FillRect);
  EXPECT_EQ(ops[1].rect, (platform::Rect{10, 20, 210, 120}));
  EXPECT_EQ(ops[1].colour, (platform::Rgb{1, 2, 3}));
  EXPECT_EQ(ops[2].kind, DrawOp::Font);
  EXPECT_EQ(ops[2].rect.bottom, 14);
  EXPECT_EQ(ops[2].rect.right, 8);

  // n = 2 columns of c = 40: separator at x 80, grid from X + 80 = 82 to X + W = 202, at
  // y = 100, 75, 50, 25, 0; labels on the three upper lines only.
  std::vector<std::string> texts;
  std::vector<int> gridYs;
  int separators = 0;
  for (const DrawOp& op : ops) {
    if (op.kind == DrawOp::Line && op.at.x == 10 + 80 && op.to.x == 10 + 80) ++separators;
    if (op.kind == DrawOp::Line && op.at.x == 10 + 82 && op.to.x == 10 + 202 && op.at.y == op.to.y)
      gridYs.push_back(op.at.y - 20);
    if (op.kind == DrawOp::Text)
      texts.push_back(std::to_string(op.at.x - 10) + "," + std::to_string(op.at.y - 20) + " " + op.text);
  }
  // The separator and the five grid lines are drawn once for each of the two enabled inputs at the
  // same place, hence the count of 2 and the list that repeats itself.
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(gridYs, (std::vector<int>{100, 75, 50, 25, 0, 100, 75, 50, 25, 0}));
  // Labels scale each input's range over the 100 pixels of height: 25 pixels down is 75 for A (0
  // to 100) and 17.5, shown as 18, for C (10 to 20). The second column starts 40 pixels after the
  // first.
  EXPECT_EQ(texts, (std::vector<std::string>{"2,50 50", "2,25 75", "2,0 100", "2,80 A",
                                             "42,50 15", "42,25 18", "42,0 20", "42,80 C"}));
}

TEST_F(OverlayTest, TracesRunFromTheRightEdgeOneSampleEveryFivePixels) {
  load(kOverlaySettings);
  for (int v : {10, 20, 30}) {
    setInputValue(overlay(), 0, static_cast<float>(v));
    setInputValue(overlay(), 2, 15);
    appendRow(overlay());
  }
  // Holds pointers into `ops`, so that vector must stay unchanged while the traces are being
  // checked.
  std::vector<const DrawOp*> traces;
  std::vector<DrawOp> ops = paint(overlay());
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Polyline) traces.push_back(&op);
  ASSERT_EQ(traces.size(), 2u);
  // W - n c = 120 pixels: points j = 0 .. 23, and the last once more.
  const std::vector<platform::Point>& a = traces[0]->points;
  ASSERT_EQ(a.size(), 25u);
  EXPECT_EQ(a[0], (platform::Point{10 + 200, 20 + 70}));  // 30 of 0..100 over 100 pixels
  EXPECT_EQ(a[1], (platform::Point{10 + 195, 20 + 80}));
  EXPECT_EQ(a[2], (platform::Point{10 + 190, 20 + 90}));
  // Only three rows were added; older samples are 0 and lie on the bottom line for A.
  EXPECT_EQ(a[3], (platform::Point{10 + 185, 20 + 100}));
  // Point 23 is 23 * 5 = 115 pixels left of the edge at 200, which gives 85.
  EXPECT_EQ(a[23], (platform::Point{10 + 85, 20 + 100}));
  EXPECT_EQ(a[24], a[23]);
  EXPECT_EQ(traces[0]->pen.colour, (platform::Rgb{255, 0, 0}));
  EXPECT_EQ(traces[1]->points[0], (platform::Point{10 + 200, 20 + 50}));  // 15 of 10..20
  EXPECT_EQ(traces[1]->pen.style, platform::PenStyle::Dot);

  setScrollOffset(overlay(), 2);  // the right edge shows the sample two rows before the newest
  // This replaces the vector that `traces` and `a` refer to, so neither may be used from here on.
  ops = paint(overlay());
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Polyline) {
      // Two rows back A was 10, which is 100 - 10 = 90 pixels below the panel's top. C was 15 in
      // all rows and would stay at 50.
      EXPECT_EQ(op.points[0].y, op.pen.style == platform::PenStyle::Dot ? 20 + 50 : 20 + 90);
      break;
    }
}

TEST_F(OverlayTest, AwkwardSettingsDrawSomethingDefined) {
  struct Case {
    const char* name;
    const char* settings;
  };
  // Each case breaks one assumption of the painter, such as a grid step of 0 that would never
  // reach the top, or sizes near the int32 limit.
  const Case cases[] = {
      {"zero line spacing", "[Input0]\nMaxVal=10\n[Graph0]\nGraphWidth=100\nGraphHeight=50\nGraphInput0=1\n"},
      {"spacing above height", "[Input0]\nMaxVal=10\n[Graph0]\nGraphWidth=100\nGraphHeight=5\nGraphLineSpacing=90\nGraphInput0=1\n"},
      {"min equals max", "[Input0]\nMinVal=3\nMaxVal=3\n[Graph0]\nGraphWidth=100\nGraphHeight=50\nGraphLineSpacing=5\nGraphInput0=1\n"},
      {"huge panel", "[Input0]\nMaxVal=10\n[Graph0]\nGraphWidth=2000000000\nGraphHeight=2000000000\nGraphLineSpacing=2000000000\nGraphInput0=1\n"},
      {"negative size", "[Input0]\nMaxVal=10\n[Graph0]\nGraphWidth=-100\nGraphHeight=-50\nGraphLineSpacing=3\nGraphInput0=1\n"},
      {"unconfigured input", "[Input0]\nMaxVal=0\n[Graph0]\nGraphWidth=100\nGraphHeight=50\nGraphLineSpacing=5\nGraphInput7=1\n"},
      {"panel exactly label-wide", "[Text Parameters]\nTextWidth=10\nTextSpacing=10\n[Input0]\nMaxVal=10\n[Graph0]\nGraphWidth=100\nGraphHeight=50\nGraphLineSpacing=5\nGraphInput0=1\n"},
  };
  for (const Case& c : cases) {
    // The old overlay is closed before the next one loads, since both use the same datalog.csv in
    // the one directory.
    closeOverlay(*overlay_);
    overlay_ = std::make_unique<GraphOverlay>();
    load(c.settings);
    setInputValue(overlay(), 0, 5);
    appendRow(overlay());
    std::vector<DrawOp> ops = paint(overlay());
    // The bound catches work that grows with the configured size, as in the panel of 2000000000
    // pixels.
    EXPECT_LT(ops.size(), 20000u) << c.name;
    for (const DrawOp& op : ops)
      if (op.kind == DrawOp::Polyline) {
        // These three must paint no trace at all: equal limits leave no range to scale by,
        // MaxVal=0 on the first input leaves input 7 unread, and a label column of 10 * 10 pixels
        // fills the whole width of 100. The other cases may draw one.
        EXPECT_STRNE(c.name, "min equals max");
        EXPECT_STRNE(c.name, "unconfigured input");
        EXPECT_STRNE(c.name, "panel exactly label-wide");
      }
  }
}

}  // namespace
