// Script controls through their natives: creation on pages, numbering, and the set and get
// rules of each kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings/natives.h"
#include "bindings/script_items.h"
#include "shell/document_commands.h"
#include "support/document_fixture.h"

namespace {

using platform::ControlKind;

// Starts a workspace so that the tab pages exist, then lets each test call the natives without a
// script. An item has two sides to check: its entry in app->items, and the control kept in
// controls, joined by the item's window handle.
class ItemNatives : public DocumentFixture {
 protected:
  void SetUp() override { startWorkspace(); }
  std::string textOf(int item) {
    char text[600];
    controls.text(app->items.items[item].window, text, sizeof text);
    return text;
  }
};

// The natives are called directly with the texts a script call would pass.
double native(BindingsContext& context, BindingsNativeFn fn, std::vector<const char*> texts) {
  // Texts are passed as they stand in script source: a string argument carries its own quotes, a
  // number has none. Each call starts with a fresh argument block.
  ArgumentBlock block;
  startArguments(block);
  for (const char* text : texts) passText(block, text);
  return fn(context, NativeArgs{&block});
}

struct CreateCase {
  const char* name;
  BindingsNativeFn fn;
  ControlKind kind;
  // An edit box starts empty whatever text the call passes; the other kinds show it.
  const char* shownText;  // the window text the control starts with
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreationKinds : public ItemNatives, public ::testing::WithParamInterface<CreateCase> {};

// The arguments are x, y, width, height, page, handler name and text. The result is the item's
// number, and the control identifier is 1280 plus that number, so the second item gets 1 and 1281
// although it sits on another page.
TEST_P(CreationKinds, EachNativeMakesItsKindOnThePage) {
  const CreateCase& c = GetParam();
  double n = native(app->bindings, c.fn, {"10", "20", "80", "24", "4", "\"OnThing\"", "\"Apply\""});
  ASSERT_EQ(n, 0);
  const ScriptItem& item = app->items.items[0];
  EXPECT_EQ(item.kind, c.kind);
  EXPECT_STREQ(item.handler, "OnThing");
  auto* control = controls.find(item.window);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->request.identifier, 1280);
  EXPECT_EQ(control->request.page, 4);
  EXPECT_EQ(control->request.parent, app->pages.entries[4].window);
  EXPECT_EQ((std::vector<int>{control->request.x, control->request.y, control->request.width, control->request.height}),
            (std::vector<int>{10, 20, 80, 24}));
  EXPECT_EQ(control->text, c.shownText);
  EXPECT_EQ(native(app->bindings, c.fn, {"0", "0", "1", "1", "6", "\"\"", "\"x\""}), 1);
  EXPECT_EQ(controls.find(app->items.items[1].window)->request.identifier, 1281);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CreationKinds,
    ::testing::Values(CreateCase{"Edit", nativeCreateEdit, ControlKind::Edit, ""},
                      CreateCase{"Button", nativeCreateBtn, ControlKind::Button, "Apply"},
                      CreateCase{"Radio", nativeCreateRadio, ControlKind::Radio, "Apply"},
                      CreateCase{"Check", nativeCreateCheck, ControlKind::Check, "Apply"},
                      CreateCase{"Combo", nativeCreateCombo, ControlKind::Combo, "Apply"},
                      CreateCase{"Static", nativeCreateStatic, ControlKind::Static, "Apply"},
                      CreateCase{"Border", nativeCreateBorder, ControlKind::Border, "Apply"},
                      CreateCase{"HScroll", nativeCreateHScroll, ControlKind::HScroll, "Apply"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages that cannot hold controls: result -1, with the messages where a handler exists.
struct PageCase {
  const char* name;
  const char* page;
  // Box texts in the order they are shown; empty where the refusal is silent.
  std::vector<std::string> boxes;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class CreationPages : public ItemNatives, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CreationPages, RefusedWithTheirMessages) {
  const PageCase& c = GetParam();
  EXPECT_EQ(native(app->bindings, nativeCreateBtn, {"0", "0", "9", "9", c.page, "\"A\"", "\"B\""}), -1);
  std::vector<std::string> shown;
  for (const auto& box : ui.boxes) shown.push_back(box.text);
  EXPECT_EQ(shown, c.boxes);
  EXPECT_EQ(app->items.count, 0);
}

// Pages -1 and 14 are refused silently. Entry 9, the first after the nine main tabs, gives both
// messages in this order.
INSTANTIATE_TEST_SUITE_P(
    Pages, CreationPages,
    ::testing::Values(PageCase{"Negative", "-1", {}}, PageCase{"Beyond", "14", {}},
                      PageCase{"ViewModeEntry", "9", {"Failed to get hwnd", "Failed to create window"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pass adds one control and numbering starts at 0, so the expected item number equals the
// page number.
TEST_F(ItemNatives, EveryMainTabTakesControls) {
  for (int page = 0; page < 9; ++page) {
    std::string p = std::to_string(page);
    EXPECT_EQ(native(app->bindings, nativeCreateStatic, {"0", "0", "9", "9", p.c_str(), "\"\"", "\"L\""}), page);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ItemNatives, PlatformRefusalShowsFailedToCreateWindow) {
  // Here the page is good and the control itself is refused, so just the second of the two
  // messages appears. The failed item is not counted.
  controls.failCreation = true;
  EXPECT_EQ(native(app->bindings, nativeCreateEdit, {"0", "0", "9", "9", "4", "\"\"", "\"\""}), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Failed to create window");
  EXPECT_EQ(ui.boxes[0].caption, "");
  EXPECT_EQ(app->items.count, 0);
}

TEST_F(ItemNatives, TheTableEndsAt512) {
  // The loop runs to the constant while the checks below name 512, so changing the constant fails
  // here. Numbers go from 0 to 511; the next creation gives -1 and must leave no control behind,
  // which the live count shows.
  for (int i = 0; i < kMaxScriptItems; ++i)
    ASSERT_EQ(native(app->bindings, nativeCreateStatic, {"0", "0", "1", "1", "5", "\"\"", "\"\""}), i);
  EXPECT_EQ(native(app->bindings, nativeCreateStatic, {"0", "0", "1", "1", "5", "\"\"", "\"\""}), -1);
  EXPECT_EQ(app->items.count, 512);
  EXPECT_EQ(controls.liveCount(), 512);
}

TEST_F(ItemNatives, CloseDestroysEveryControlAndNumberingStartsAgain) {
  native(app->bindings, nativeCreateEdit, {"0", "0", "9", "9", "4", "\"\"", "\"\""});
  native(app->bindings, nativeCreateBtn, {"0", "0", "9", "9", "5", "\"\"", "\"B\""});
  // Closing must reset the count as well as destroy the windows: number 0 is dead until the next
  // creation takes it again, with identifier 1280.
  closeDocument(*app);
  EXPECT_EQ(app->items.count, 0);
  EXPECT_EQ(controls.liveCount(), 0);
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), -1);  // a destroyed item is no control
  EXPECT_EQ(native(app->bindings, nativeCreateCheck, {"0", "0", "9", "9", "4", "\"\"", "\"C\""}), 0);
  EXPECT_EQ(controls.find(app->items.items[0].window)->request.identifier, 1280);
}

// "SetItem" then "GetItem" on each kind, with the texts a script would pass.
struct ValueCase {
  const char* name;
  BindingsNativeFn create;
  std::vector<const char*> values;  // "SetItem" values, in turn
  // One result for each value, compared as a whole list.
  std::vector<double> setResults;
  double got;                       // "GetItem" afterwards
  const char* text;                 // the control's text afterwards
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ItemValues : public ItemNatives, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ItemValues, SetAndGetFollowTheKind) {
  const ValueCase& c = GetParam();
  // The calls below address item 0, so the creation has to return 0.
  ASSERT_EQ(native(app->bindings, c.create, {"0", "0", "9", "9", "4", "\"H\"", "\"Caption\""}), 0);
  std::vector<double> results;
  for (const char* v : c.values) results.push_back(native(app->bindings, nativeSetItem, {"0", v}));
  EXPECT_EQ(results, c.setResults);
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), c.got);
  EXPECT_EQ(textOf(0), c.text);
}

// An edit box returns 1 and reads back as a number, 0 for a word. Check states come back as set,
// with 1.9 cut to 1. A combo box returns the index of the appended entry and reads -1 while none
// is chosen. A scroll bar returns its previous position; with no range set, 40 is held at 0.
// Labels and frames return 0 and read -1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemValues,
    ::testing::Values(
        ValueCase{"EditNumber", nativeCreateEdit, {"12.5"}, {1}, 12.5, "12.5"},
        ValueCase{"EditWord", nativeCreateEdit, {"abc"}, {1}, 0, "abc"},
        ValueCase{"EditQuoted", nativeCreateEdit, {"\"Ready\""}, {1}, 0, "Ready"},
        ValueCase{"EditPlainNumber", nativeCreateEdit, {"7"}, {1}, 7, "7"},
        ValueCase{"CheckChecked", nativeCreateCheck, {"1"}, {0}, 1, "Caption"},
        ValueCase{"CheckIndeterminate", nativeCreateCheck, {"2"}, {0}, 2, "Caption"},
        ValueCase{"RadioFromDecimal", nativeCreateRadio, {"1.9"}, {0}, 1, "Caption"},
        ValueCase{"ButtonCheckState", nativeCreateBtn, {"1"}, {0}, 1, "Caption"},
        ValueCase{"ComboAppends", nativeCreateCombo, {"\"440 cc\"", "\"550 cc\"", "3"}, {0, 1, 2}, -1, "Caption"},
        ValueCase{"ScrollNeedsARange", nativeCreateHScroll, {"40"}, {0}, 0, "Caption"},
        ValueCase{"LabelIgnores", nativeCreateStatic, {"\"Ready\""}, {0}, -1, "Caption"},
        ValueCase{"FrameIgnores", nativeCreateBorder, {"5"}, {0}, -1, "Caption"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemNatives, ComboListsEntriesInCallOrder) {
  native(app->bindings, nativeCreateCombo, {"0", "0", "9", "9", "4", "\"\"", "\"\""});
  for (const char* v : {"\"a\"", "\"b\"", "\"c\""}) native(app->bindings, nativeSetItem, {"0", v});
  EXPECT_EQ(controls.find(app->items.items[0].window)->entries,
            (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ItemNatives, ScrollBarRangeAndThumb) {
  native(app->bindings, nativeCreateHScroll, {"0", "0", "90", "16", "5", "\"\"", "\"\""});
  EXPECT_EQ(native(app->bindings, nativeSetItemEx, {"0", "0", "0", "100"}), 0);
  native(app->bindings, nativeSetItemEx, {"0", "1", "50"});
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 50);
  // Each set returns the position it replaces: 70 returns 50, then 500 returns 70 while the thumb
  // stops at 100.
  EXPECT_EQ(native(app->bindings, nativeSetItem, {"0", "70"}), 50);  // the previous position
  EXPECT_EQ(native(app->bindings, nativeSetItem, {"0", "500"}), 70);
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 100);  // kept inside the range
  // A quoted operation makes all three texts stripped: the number 1234 reads as 23.
  native(app->bindings, nativeSetItemEx, {"0", "\"1\"", "1234", ""});
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 23);
  native(app->bindings, nativeSetItemEx, {"0", "\"1\"", "\"30\"", ""});
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 30);
  // Other operations and other kinds: nothing.
  native(app->bindings, nativeSetItemEx, {"0", "2", "10"});
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 30);
}

TEST_F(ItemNatives, NumbersWithoutALiveControlDoNothing) {
  native(app->bindings, nativeCreateEdit, {"0", "0", "9", "9", "4", "\"\"", "\"\""});
  // Item 0 is the one live control. 1 and 511 fit the table but hold nothing, 512 and 99999 lie
  // past it, and "abc" reads as number 0, so it reaches the edit box: SetItem returns 1 and
  // GetItem then gives 5.
  for (const char* n : {"-1", "1", "511", "512", "99999", "abc"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(native(app->bindings, nativeSetItem, {n, "5"}), std::string(n) == "abc" ? 1 : 0);
    EXPECT_EQ(native(app->bindings, nativeSetItemEx, {n, "1", "5"}), 0);
    EXPECT_EQ(native(app->bindings, nativeGetItem, {n}), std::string(n) == "abc" ? 5 : -1);
  }
}

TEST_F(ItemNatives, EditTextIsReadUpTo511Characters) {
  native(app->bindings, nativeCreateEdit, {"0", "0", "9", "9", "4", "\"\"", "\"\""});
  // 509 zeros and "12" fill the 511 characters that are read; "34" falls off the end. Leading
  // zeros do not change the value, so 12 shows the cut, where the whole text would read 1234.
  std::string text(509, '0');
  text += "1234";  // the first 511 characters end in ...12
  controls.setText(app->items.items[0].window, text);
  EXPECT_EQ(native(app->bindings, nativeGetItem, {"0"}), 12);
}

class StartUpItems : public AppFixture {};

TEST_F(StartUpItems, ControlsMadeBeforeThePagesExistFail) {
  // The script's top-level statements run at start-up, before the tab pages are made, so CreateBtn
  // has no page to use. It returns -1 without a box, unlike entry 9 above.
  startWith("num early = CreateBtn(0, 0, 9, 9, 4, \"OnEarly\", \"Early\");\n");
  EXPECT_EQ(variable("early"), -1);
  EXPECT_EQ(app->items.count, 0);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
