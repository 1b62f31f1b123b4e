// Script controls under the user's hand: clicks, confirmed selections and scroll movements
// reach their handlers, with a snapshot first where an edit may follow.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bindings/script_items.h"
#include "editor/edit_history.h"
#include "shell/document_commands.h"
#include "shell/script_item_input.h"
#include "support/document_fixture.h"

namespace {

// Builds eight controls in a fixed order, so "apply" gets number 0 and identifier 1280, and radioB
// number 7. The handlers leave counts and readings in script globals, which a test reads
// afterwards to learn the state at the moment a handler ran. OnRadio packs both buttons into one
// number: 10 when only A is on, 1 when only B is, 11 if both were.
constexpr const char* kPage = R"(
num apply = 0; num applied = 0; num cut = 0; num cutState = 0; num pick = 0; num picked = 0;
num pickedIndex = 0; num bar = 0; num scrolled = 0; num seen = 0; num edit = 0; num edits = 0;
num plain = 0; num radioA = 0; num radioB = 0;
void makePage() {
  apply = CreateBtn(10, 10, 80, 24, 4, "OnApply", "Apply");
  cut = CreateCheck(10, 40, 80, 20, 4, "OnCut", "Cut");
  pick = CreateCombo(10, 70, 80, 90, 4, "OnPick", "");
  SetItem(pick, "one");
  SetItem(pick, "two");
  SetItem(pick, "three");
  bar = CreateHScroll(10, 100, 200, 16, 5, "OnBar", "");
  SetItemEx(bar, 0, 0, 100);
  SetItemEx(bar, 1, 50);
  edit = CreateEdit(10, 130, 80, 20, 4, "OnEdit", "");
  plain = CreateBtn(10, 160, 80, 24, 4, "", "Plain");
  radioA = CreateRadio(10, 190, 80, 20, 6, "OnRadio", "A");
  radioB = CreateRadio(10, 210, 80, 20, 6, "OnRadio", "B");
}
void OnApply() { applied++; settablevalue(0, 0, 0, 99); }
void OnCut() { cutState = GetItem(cut); }
void OnPick() { picked++; pickedIndex = GetItem(pick); }
void OnBar() { scrolled++; seen = GetItem(bar); }
void OnEdit() { edits++; }
void OnRadio() { seen = GetItem(radioB) + (GetItem(radioA) * 10); }
)";

class ItemEvents : public DocumentFixture {
 protected:
  // The document has to be open before makePage runs, since its tab pages must exist to take
  // controls. A refused creation would leave -1 in a script variable, so the count is asserted
  // before a test uses the numbers.
  void SetUp() override {
    startWorkspace(kPage);
    ASSERT_TRUE(openDemo());
    call("makePage");
    ASSERT_EQ(app->items.count, 8);
  }
  int item(const char* name) { return static_cast<int>(variable(name)); }
};

TEST_F(ItemEvents, ClickTakesASnapshotThenRunsTheHandler) {
  float before = app->views[kFuelLo].grid[0][0];
  // Without a save first, the flag could be false already and the check after the click would
  // prove nothing.
  ASSERT_TRUE(saveDocument(*app));
  ASSERT_TRUE(clickItem(*app, controls, item("apply")));
  EXPECT_EQ(variable("applied"), 1);
  EXPECT_EQ(app->views[kFuelLo].grid[0][0], 99);
  EXPECT_EQ(app->history.newest, 1);
  EXPECT_FALSE(app->document.saved);  // a control's command is a user's edit
  stepBack(app->editor);
  EXPECT_EQ(app->views[kFuelLo].grid[0][0], before);  // the handler's edit is undone
}

// The box toggles before OnCut reads it: 0 to 1 on the first click, back to 0 on the second. Each
// click adds its own snapshot, hence 2.
TEST_F(ItemEvents, CheckBoxHandlerSeesTheNewState) {
  clickItem(*app, controls, item("cut"));
  EXPECT_EQ(variable("cutState"), 1);
  clickItem(*app, controls, item("cut"));
  EXPECT_EQ(variable("cutState"), 0);
  EXPECT_EQ(app->history.newest, 2);
}

TEST_F(ItemEvents, RadioButtonsOfAPageExcludeEachOther) {
  clickItem(*app, controls, item("radioA"));
  EXPECT_EQ(variable("seen"), 10);
  clickItem(*app, controls, item("radioB"));
  EXPECT_EQ(variable("seen"), 1);
}

TEST_F(ItemEvents, ComboSelectionRunsTheHandlerOnceWhenConfirmed) {
  // No entry is chosen yet: adding entries with SetItem selects none of them.
  EXPECT_EQ(itemValue(app->bindings, item("pick")), -1);
  ASSERT_TRUE(selectItemEntry(*app, controls, item("pick"), 1));
  EXPECT_EQ(variable("picked"), 1);
  EXPECT_EQ(variable("pickedIndex"), 1);
  EXPECT_EQ(app->history.newest, 1);
  // Indexes 0 to 2 exist; a refused one must not reach OnPick, so picked stays at 1.
  EXPECT_FALSE(selectItemEntry(*app, controls, item("pick"), 3));  // no such entry
  EXPECT_EQ(variable("picked"), 1);
}

TEST_F(ItemEvents, EditBoxesNeverCallTheirHandler) {
  // Typing changes the value, yet neither it nor a click reaches OnEdit or takes a snapshot,
  // although the item carries that handler name.
  ASSERT_TRUE(typeItemText(*app, controls, item("edit"), "42.5"));
  clickItem(*app, controls, item("edit"));
  EXPECT_EQ(variable("edits"), 0);
  EXPECT_EQ(itemValue(app->bindings, item("edit")), 42.5);
  EXPECT_EQ(app->history.newest, 0);
}

TEST_F(ItemEvents, ButtonWithoutHandlerDoesNothing) {
  clickItem(*app, controls, item("plain"));
  EXPECT_EQ(app->history.newest, 0);
}

TEST_F(ItemEvents, CommandsOutsideTheItemIdentifiersAreIgnored) {
  // The bounds around the 512 identifiers 1280 to 1791: one below, the first with no item behind
  // it (eight exist, so 1288), the last, one past, and 0.
  for (std::uint32_t identifier : {1279u, 1280u + 8u, 1791u, 1792u, 0u}) {
    handlePageMessage(app->bindings, nullptr, PageMessage::Command, identifier, nullptr);
  }
  // Identifier 1280 is "apply": code 0 in the high bits clicks it; other codes do not.
  handlePageMessage(app->bindings, nullptr, PageMessage::Command, 1280u | (5u << 16), nullptr);
  EXPECT_EQ(variable("applied"), 0);
  handlePageMessage(app->bindings, nullptr, PageMessage::Command, 1280u, nullptr);
  EXPECT_EQ(variable("applied"), 1);
}

// Scroll actions from position 50 in the range 0 to 100.
struct ScrollCase {
  const char* name;
  int action;
  // Counts only for the two thumb actions; line and page steps start from the current thumb, so
  // they pass 0 here.
  int position;  // carried by the notification
  int thumb;     // the handler's GetItem
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollActions : public ItemEvents, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollActions, MoveTheThumbThenRunTheHandlerWithoutSnapshot) {
  const ScrollCase& c = GetParam();
  // The scroll succeeds and the handler runs once even where the thumb stays at 50, as with the
  // unknown action 77.
  ASSERT_TRUE(scrollItem(*app, item("bar"), c.action, c.position));
  EXPECT_EQ(variable("scrolled"), 1);
  EXPECT_EQ(variable("seen"), c.thumb);
  EXPECT_EQ(app->history.newest, 0);
}

// From 50 a line moves the thumb by 1 and a page by 10. A position carried by a thumb action is
// kept inside the range: 300 becomes 100 and -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Actions, ScrollActions,
    ::testing::Values(ScrollCase{"LineLeft", kScrollLineLeft, 0, 49},
                      ScrollCase{"LineRight", kScrollLineRight, 0, 51},
                      ScrollCase{"PageLeft", kScrollPageLeft, 0, 40},
                      ScrollCase{"PageRight", kScrollPageRight, 0, 60},
                      ScrollCase{"ThumbPosition", kScrollThumbPosition, 75, 75},
                      ScrollCase{"ThumbTrack", kScrollThumbTrack, 20, 20},
                      ScrollCase{"ThumbBeyondRange", kScrollThumbTrack, 300, 100},
                      ScrollCase{"ThumbNegative", kScrollThumbPosition, -5, 0},
                      ScrollCase{"LeftEnd", kScrollLeftEnd, 0, 0},
                      ScrollCase{"RightEndUnchanged", kScrollRightEnd, 0, 50},
                      ScrollCase{"EndScrollUnchanged", kScrollEnd, 0, 50},
                      ScrollCase{"UnknownUnchanged", 77, 0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemEvents, PageRightStopsAtTheRangeEnd) {
  // A full page from 95 would be 105, so the step has to be cut at 100.
  setItemFromText(app->bindings, item("bar"), "95");
  scrollItem(*app, item("bar"), kScrollPageRight, 0);
  EXPECT_EQ(variable("seen"), 100);
}

// Adding a step to INT_MAX or taking one from INT_MIN in plain int arithmetic would overflow,
// which is undefined in C++. The case from INT_MAX - 1 reaches the end exactly, by one line step.
TEST_F(ItemEvents, StepsAtTheEndsOfTheWidestRangeStayThere) {
  int bar = item("bar");
  // Operation 0 sets the range; operation 1, in the loop, places the thumb.
  setItemEx(app->bindings, bar, 0, INT_MIN, INT_MAX);
  struct Step {
    int from, action, to;
  };
  for (Step s : {Step{INT_MAX, kScrollPageRight, INT_MAX}, Step{INT_MAX - 1, kScrollLineRight, INT_MAX},
                 Step{INT_MIN, kScrollPageLeft, INT_MIN}, Step{INT_MIN, kScrollLineLeft, INT_MIN}}) {
    setItemEx(app->bindings, bar, 1, s.from, 0);
    scrollItem(*app, bar, s.action, 0);
    EXPECT_EQ(itemValue(app->bindings, bar), s.to) << "from " << s.from << " action " << s.action;
  }
}

TEST_F(ItemEvents, ScrollFromAForeignBarIsIgnored) {
  // The address of a local serves as the handle of a bar that belongs to no item; the second
  // message carries no handle at all.
  int marker = 0;
  handlePageMessage(app->bindings, nullptr, PageMessage::HScroll, kScrollLineRight, &marker);
  handlePageMessage(app->bindings, nullptr, PageMessage::HScroll, kScrollLineRight, nullptr);
  EXPECT_EQ(variable("scrolled"), 0);
}

TEST_F(ItemEvents, EachClickIsOneStepAndRestoresRunNoHandler) {
  // Text set directly adds no snapshot; only the two clicks do. The first snapshot holds edit 5
  // and the old cell, the second edit 8, cut 0 and cell 99.
  setItemFromText(app->bindings, item("edit"), "5");
  clickItem(*app, controls, item("apply"));
  setItemFromText(app->bindings, item("edit"), "8");
  // A check box has toggled before it notifies; its step still starts from the state before.
  clickItem(*app, controls, item("cut"));
  EXPECT_EQ(app->history.newest, 2);
  stepBack(app->editor);  // before the check box's click
  EXPECT_EQ(itemValue(app->bindings, item("cut")), 0);
  EXPECT_EQ(itemValue(app->bindings, item("edit")), 8);
  EXPECT_EQ(app->views[kFuelLo].grid[0][0], 99);
  stepBack(app->editor);  // before "apply"'s handler ran
  EXPECT_EQ(itemValue(app->bindings, item("edit")), 5);
  EXPECT_NE(app->views[kFuelLo].grid[0][0], 99);
  // Stepping back does not roll back these script globals, so they reveal extra runs: a handler
  // fired by a restore would make applied 2 or cutState 0. The newest snapshot also stays 2.
  EXPECT_EQ(variable("applied"), 1);
  EXPECT_EQ(variable("cutState"), 1);
  EXPECT_EQ(app->history.newest, 2);
}

}  // namespace
