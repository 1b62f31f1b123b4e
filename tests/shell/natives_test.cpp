// The engine's natives: pool access, numbers, dialogs, "ImportTable", argument readings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "bindings/natives.h"
#include "bindings/stripped_text.h"
#include "script/argument_readings.h"
#include "script_test_support.h"
#include "support/native_texts.h"

namespace {

// The pool helper gives direct access to the document's bytes, so a test can check what a native
// stored without going through another native. It needs a started application.
class Natives : public AppFixture {
 protected:
  std::uint8_t* pool() { return app->document.pool.bytes; }
};

TEST_F(Natives, ReadAndWriteThePool) {
  // Values are cut to the width written: 300 becomes 300 - 256 = 44, -1 becomes 255, and 70000
  // becomes 70000 - 65536 = 4464. The quoted "16" reads as 0, so c gets the 3 stored at index 0
  // and not the 7 at 16.
  startWith(
      "writebyte(16, 7); writebyte(0, 3);"
      "a = readbyte(0x10); b = readbyte(16); c = readbyte(\"16\");"
      "writebyte(5, 300); d = readbyte(5); writebyte(6, 0 - 1); e = readbyte(6);"
      "writebyte(7, 2.9); f = readbyte(7);"
      "writeword(100, 4660); g = readword(100); writeword(0x200, 70000); h = readword(0x200);"
      "i = writefloat(8, 1.5); j = readfloat(8);"
      "writebyte(40000, 7); k = readbyte(40000);\n");
  struct Case { const char* name; double value; } cases[] = {
      {"a", 7}, {"b", 7}, {"c", 3}, {"d", 44}, {"e", 255}, {"f", 2}, {"g", 4660},
      {"h", 4464}, {"i", 1.5}, {"j", 1.5}, {"k", 7}};
  for (const Case& c : cases) EXPECT_EQ(variable(c.name), c.value) << c.name;
  // Words lie low byte first: 4660 is 0x1234, so index 100 holds 0x34 = 52 and 101 holds 0x12 =
  // 18. The float 1.5 is 0x3FC00000, so its upper two bytes at 10 and 11 are 192 and 63.
  EXPECT_EQ(pool()[100], 52);
  EXPECT_EQ(pool()[101], 18);
  EXPECT_EQ(pool()[10], 192);
  EXPECT_EQ(pool()[11], 63);
  EXPECT_EQ(file("script.log").find("out of range"), std::string::npos);
}

// The script declares its variables first, because creating one by assignment would add lines of
// its own to the log, which is compared as a whole.
TEST_F(Natives, OutOfPoolAccessesReadZeroWriteNothingAndLog) {
  // 1048575 reaches the natives as the text 1.04858e+06, which reads 1048580.
  startWith(
      "num a; num b; num c; a = readbyte(0 - 1); writebyte(1048576, 9); b = readword(1048575);"
      "writefloat(2000000, 2); c = readfloat(0 - 4);\n");
  EXPECT_EQ(variable("a"), 0);
  EXPECT_EQ(variable("b"), 0);
  EXPECT_EQ(variable("c"), 0);
  // One line for each refused access, in script order. 1048580 stands here twice because 1048576
  // also turns into the text 1.04858e+06 on its way to the native.
  EXPECT_EQ(file("script.log"),
            "Error: buffer index out of range: -1\n"
            "Error: buffer index out of range: 1048580\n"
            "Error: buffer index out of range: 1048580\n"
            "Error: buffer index out of range: 2000000\n"
            "Error: buffer index out of range: -4\n");
}

TEST_F(Natives, AccessesAtThePoolsEndStayInside) {
  start();
  // The natives are called directly with texts, since a number passed by a script keeps only six
  // digits and could not name the last byte, 1048575.
  NativeTexts args{"1048575", "7"};
  nativeWriteByte(app->bindings, args);
  EXPECT_EQ(pool()[1048575], 7);
  args.set({"1048574"});
  // The word covers the last two bytes, 0 and then 7, which makes 0 + 7 * 256 = 1792.
  EXPECT_EQ(nativeReadWord(app->bindings, args), 7 * 256);
  args.set({"1048573"});
  // Four bytes from 1048573 would reach index 1048576, one past the end, so the read gives 0 and
  // logs its start index.
  EXPECT_EQ(nativeReadFloat(app->bindings, args), 0);
  EXPECT_NE(file("script.log").find("Error: buffer index out of range: 1048573\n"), std::string::npos);
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 1.005 gives 1 because its binary
// value lies slightly below 1.005. abs drops the fraction, so 7.9 becomes 7, and makeword keeps
// the low byte of each part: 300 gives 44 and -1 gives 255.
TEST_F(Natives, ComputeNumbers) {
  startWith(
      "a = makeword(0x34, 0x12); b = round(2.5, 0); c = round(0 - 2.5, 0); d = round(1.2345, 2);"
      "e = round(1.005, 2); f = abs(0 - 7.9); g = pow(2, 10); h = calctemp(102);"
      "i = makeword(300, 0 - 1);\n");
  const double x = 102 * 0.0196078431372549;
  const double at2 = 0.14229999482631683 * std::pow(x, 6) - 2.493799924850464 * std::pow(x, 5) +
                     17.836999893188477 * std::pow(x, 4) - 68.698 * std::pow(x, 3) +
                     154.69000244140625 * std::pow(x, 2) - 232.75 * x + 291.239990234375;
  struct Case { const char* name; double value; } cases[] = {
      {"a", 4660}, {"b", 3}, {"c", -3}, {"d", 1.23}, {"e", 1}, {"f", 7}, {"g", 1024},
      {"h", at2}, {"i", 44 + 256 * 255}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(variable(c.name), c.value) << c.name;
  // For 102 the scaled x is about 2, so the same polynomial can be checked with plain powers of 2.
  // The tolerance covers x not being exactly 2.
  EXPECT_NEAR(variable("h"), 0.14229999482631683 * 64 - 2.493799924850464 * 32 +
                                 17.836999893188477 * 16 - 68.698 * 8 + 154.69000244140625 * 4 -
                                 232.75 * 2 + 291.239990234375,
              1e-9);
}

TEST_F(Natives, MsgBoxShowsBothTextsAsTheyArrive) {
  // 2 * 3 + 4 shows 14 and not 10: the engine groups from the right, as 2 * (3 + 4). The second
  // box has no caption argument and gets an empty caption.
  startWith("MsgBox(\"Hello\", \"Info\"); MsgBox(2 * 3 + 4);\n");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "\"Hello\"");
  EXPECT_EQ(ui.boxes[0].caption, "\"Info\"");
  EXPECT_EQ(ui.boxes[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(ui.boxes[1].text, "14");
  EXPECT_EQ(ui.boxes[1].caption, "");
}

TEST_F(Natives, OpenFileKeepsThePatternWhenCancelled) {
  // No file is queued, so both dialogs are cancelled and return 0. SaveFile gets no pattern and
  // falls back to "*.bin", which is what the path buffer holds afterwards.
  startWith("a = OpenFile(0, \"*.rom\"); b = SaveFile(0);\n");
  EXPECT_EQ(variable("a"), 0);
  EXPECT_EQ(variable("b"), 0);
  EXPECT_STREQ(app->natives.chosenFilePath, "*.bin");
  ASSERT_EQ(ui.dialogPatterns.size(), 2u);
  EXPECT_EQ(ui.dialogPatterns[0], "*.rom");
  EXPECT_EQ(ui.dialogPatterns[1], "*.bin");
  EXPECT_FALSE(ui.dialogs[0].save);
  EXPECT_TRUE(ui.dialogs[1].save);
}

TEST_F(Natives, OpenFileReturnsAReferenceToTheChosenPath) {
  ui.queueFile("/some/where/other.bin");
  // The single queued path answers OpenFile; SaveFile is then cancelled and returns 0, so the
  // comparison with the reference in p is false.
  startWith("string p = OpenFile(0, \"*.bin\"); same = p == SaveFile(1, 2);\n");
  EXPECT_STREQ(app->natives.chosenFilePath, "");  // "2" strips to the empty pattern
  // Compares addresses, not characters: p refers to the path buffer itself, so the later dialog
  // changes what p reads as.
  EXPECT_EQ(referencedText(app->engine, variable("p")), app->natives.chosenFilePath);
  EXPECT_EQ(variable("same"), 0);
}

TEST_F(Natives, ImportTableCopiesRowsIntoThePool) {
  std::string other(32768, '\0');
  // Neighbouring bytes differ by 7, so a copy that starts at a wrong offset or uses a wrong row
  // length shows up in the comparison.
  for (int i = 0; i < 32768; ++i) other[i] = static_cast<char>(i * 7 + 1);
  writeFile("other.bin", other);
  // Two answers for three dialogs: the third OpenFile is cancelled and leaves its pattern
  // "none.bin" as the path. No such file exists, so v is 0.
  ui.queueFile("other.bin");
  ui.queueFile("other.bin");
  startWith(
      "OpenFile(0, \"*.bin\");"
      "r = ImportTable(0x100, 0x2000, 10, 20, 16, 20);"
      "s = ImportTable(32760, 0, 10, 1, 10, 0);"
      "t = ImportTable(0, 0 - 5, 10, 1, 10, 1);"
      "OpenFile(0, \"*.bin\"); writebyte(0x4000, 9);"
      "u = ImportTable(0, 0x4000, 2, 2, 4, 0);"
      "w = ImportTable(0, 0 - 8192, 0, 3, 16, 0);"
      "OpenFile(0, \"none.bin\"); v = ImportTable(0, 0, 1, 1, 1, 1);\n");
  EXPECT_EQ(variable("r"), 1);
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 16; ++col) {
      // Rows are packed 10 bytes apart in the file but 16 apart in the pool, so row 1 goes from
      // 0x10A to 0x2010. The 6 bytes left over in each pool row must be 0.
      std::uint8_t expected = col < 10 ? static_cast<std::uint8_t>(other[0x100 + row * 10 + col]) : 0;
      ASSERT_EQ(pool()[0x2000 + row * 16 + col], expected) << row << "," << col;
    }
  // Ten bytes from 32760 would end at 32770, past the file's 32768, so s is refused; t is refused
  // for its negative pool index.
  EXPECT_EQ(variable("s"), 0);
  EXPECT_EQ(variable("t"), 0);
  EXPECT_EQ(variable("u"), 1);
  EXPECT_EQ(pool()[0x4000], static_cast<std::uint8_t>(other[0]));  // clear rows 0: only copied
  EXPECT_EQ(variable("v"), 0);
  EXPECT_EQ(variable("w"), 1);  // rows of no bytes touch nothing, wherever they would lie
  std::string log = file("script.log");
  EXPECT_NE(log.find("Error: buffer index out of range: 32760\n"), std::string::npos);
  EXPECT_NE(log.find("Error: buffer index out of range: -5\n"), std::string::npos);
}

TEST_F(Natives, ImportTableFromANamedPipeGivesZeroWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.bin").c_str(), 0644), 0);
  ui.queueFile("pipe.bin");
  ::alarm(10);  // a blocked open would hang here for good
  startWith("writebyte(0x2000, 9); OpenFile(0, \"*.bin\"); r = ImportTable(0, 0x2000, 1, 1, 1, 1);\n");
  ::alarm(0);
  EXPECT_EQ(variable("r"), 0);
  // The 9 is still there although the call asked for a row to be cleared: a file that can't be
  // read leaves the pool untouched.
  EXPECT_EQ(pool()[0x2000], 9);
}

TEST(ArgumentReadings, ReadTextsAsNativesDo) {
  // The integer reading stops at the first character that is no digit, so "4.096e+03" gives 4, and
  // it stops at the 32-bit limits. The truncated reading goes through the decimal value and wraps:
  // 99999999999 - 23 * 4294967296 = 1215752191. Infinity and NaN truncate to 0. "0x10" is 0 in all
  // three.
  struct Case { const char* text; std::int32_t integer; double decimal; std::int32_t truncated; } cases[] = {
      {"4096", 4096, 4096, 4096},
      {"4.096e+03", 4, 4096, 4096},
      {"2.5", 2, 2.5, 2},
      {"1e+06", 1, 1e6, 1000000},
      {"\"16\"", 0, 0, 0},
      {"", 0, 0, 0},
      {"  -7.9", -7, -7.9, -7},
      {"+3", 3, 3, 3},
      {"0x10", 0, 0, 0},
      {"99999999999", 2147483647, 99999999999.0, 1215752191},
      {"-99999999999", -2147483647 - 1, -99999999999.0, -1215752191},
      {"nan", 0, NAN, 0},
      {"1e999", 1, INFINITY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(integerReading(c.text), c.integer);
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(c.decimal)) EXPECT_TRUE(std::isnan(decimalReading(c.text)));
    else EXPECT_EQ(decimalReading(c.text), c.decimal);
    EXPECT_EQ(truncatedReading(c.text), c.truncated);
  }
}

TEST(ArgumentReadings, FormatNumbersAsPercentG) {
  // The texts keep six significant digits, which hides that 1.1f widens to about 1.10000002.
  struct Case { double value; const char* text; } cases[] = {
      {4096, "4096"}, {0.5, "0.5"}, {1234567, "1.23457e+06"}, {32767, "32767"}, {-3, "-3"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.1f, "1.1"}};
  for (const Case& c : cases) {
    char text[32];
    formatNumber(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  EXPECT_EQ(toSingle(1e300), INFINITY);
  EXPECT_EQ(toSingle(1.1), 1.1f);
}

TEST_F(Natives, StrippedTextsAreStoredOnceInTheirFirstSpelling) {
  start();
  const char* ok = strippedText(app->bindings, "\"OK\"");
  EXPECT_STREQ(ok, "OK");
  // Pointer equality shows that the lookup ignores case and returns the entry already stored
  // instead of adding a second one.
  EXPECT_EQ(strippedText(app->bindings, "\"ok\""), ok);
  EXPECT_STREQ(strippedText(app->bindings, "x"), "");
  EXPECT_STREQ(strippedText(app->bindings, std::string(600, 'a').c_str()), std::string(511, 'a').c_str());
  // The loop watches the table's count and not i, because the texts above already take entries.
  // The number in each text keeps it distinct, so each pass adds one.
  for (int i = 0; app->natives.stripped.count < kStrippedTextCount; ++i)
    strippedText(app->bindings, ("\"t" + std::to_string(i) + "\"").c_str());
  EXPECT_STREQ(strippedText(app->bindings, "\"one too many\""), "");
  EXPECT_NE(file("script.log").find("one too many"), std::string::npos);
  // A full table turns away new texts only; those stored earlier are still found at the same
  // address.
  EXPECT_EQ(strippedText(app->bindings, "\"OK\""), ok);
}

}  // namespace
