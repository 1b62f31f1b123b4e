// settings.ini lookups: every value as the reader has always given it, on small and large files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "livedata/settings_file.h"
#include "support/temp_dir.h"

namespace {

// One file with every kind of line the reader meets; the lookups below read it.
const std::string kAwkwardFile =
    "top=before any section\n"
    "[Alpha]\n"
    "Name=First\n"
    "name=Second\n"
    "NAME = Third\n"
    "   Spaced Key  =  spaced value  \n"
    "Quoted=\"in quotes\"\n"
    "Single='single'\n"
    "Mixed=\"mixed'\n"
    "Half=\"\n"
    "Empty=\n"
    "=no key\n"
    "Eq=a=b=c\n"
    "Colon:x=1\n"
    "Comment=x ; not a comment\n"
    "; full comment=1\n"
    "# hash comment=1\n"
    "Tabbed\t=\ttab value\t\n"
    "Cr=carriage\r\n"
    "Nul=a" + std::string(1, '\0') + "b\n"
    "Long=" + std::string(250, 'x') + "\n"
    "AfterLong=still read\n"
    "[alpha]\n"
    "Extra=from the second alpha\n"
    "Name=not the first\n"
    "[Beta Section]\n"
    "Key=b\n"
    "[ Gamma ]\n"
    "K=g\n"
    "[Unclosed\n"
    "AfterUnclosed=u\n"
    "[" + std::string(60, 's') + "]\n"
    "InLong=cut section\n"
    "[\xC3\x9Cn\xC3\xAF]\n"
    "\xD0\x9A=utf8\n"
    "[Dup]\n"
    "A=1\n"
    "[Other]\n"
    "A=2\n"
    "[DUP]\n"
    "A=3\n"
    "B=4\n";

// An expected value of "NULL" means the lookup found nothing. text() answers with that word
// instead of a null pointer, so a miss is compared as a string like any other row.
struct Lookup {
  const char* section;
  const char* key;
  std::string value;
};

TEST(SettingsLookups, GiveTheValueAsReadOrNull) {
  // The length is passed with the text because the Nul line holds a zero byte, and the size must
  // count what follows it. The table expects that byte to read as a blank, giving "a b".
  SettingsFile s;
  s.loadText(kAwkwardFile.data(), kAwkwardFile.size());
  // The file writes 60 letters between the brackets, and the lookup finds the section under the
  // first 49 of them.
  const std::string cutSection(49, 's');  // a section name is cut where the reader's buffer ends
  // Rows follow a few rules: the first value of a key wins, even when its section is opened again
  // later, yet the later part still adds new keys, so Dup has A from its first part and B from its
  // second. Quotes go only when the same mark stands at both ends. A line without a key is stored
  // under the empty key. For Long, the 5 characters of "Long=" and 193 of the 250 letters are
  // kept, 198 in all.
  const Lookup cases[] = {
      {"", "top", "before any section"},
      {"Alpha", "Name", "First"},          // the first of a key counts
      {"ALPHA", "nAmE", "First"},          // sections and keys in any case
      {"alpha", "spaced key", "spaced value"},
      {"Alpha", "Spaced  Key", "NULL"},
      {"Alpha", "Quoted", "in quotes"},
      {"Alpha", "Single", "single"},
      {"Alpha", "Mixed", "\"mixed'"},
      {"Alpha", "Half", "\""},
      {"Alpha", "Empty", ""},
      {"Alpha", "", "no key"},
      {"Alpha", "Eq", "a=b=c"},
      {"Alpha", "Colon:x", "1"},
      {"Alpha", "Colon", "NULL"},
      {"Alpha", "Comment", "x ; not a comment"},
      {"Alpha", "; full comment", "NULL"},
      {"Alpha", "# hash comment", "NULL"},
      {"Alpha", "Tabbed", "tab value"},
      {"Alpha", "Cr", "carriage"},
      {"Alpha", "Nul", "a b"},
      {"Alpha", "Long", std::string(193, 'x')},  // a line is cut where the reader's buffer ends
      {"Alpha", "AfterLong", "still read"},
      {"Alpha", "Extra", "from the second alpha"},
      {"Beta Section", "KEY", "b"},
      {"Beta", "Key", "NULL"},
      {"Gamma", "K", "NULL"},               // the section keeps its blanks
      {" GAMMA ", "k", "g"},
      {" Gamma ", "AfterUnclosed", "u"},    // an unclosed bracket starts no section
      {cutSection.c_str(), "InLong", "cut section"},
      {"\xC3\x9Cn\xC3\xAF", "\xD0\x9A", "utf8"},
      {"Dup", "A", "1"},
      {"Other", "a", "2"},
      {"dup", "B", "4"},
      {"Missing", "A", "NULL"},
      {"Dup", "C", "NULL"},
      {"Dupe", "A", "NULL"},
      {"Du", "A", "NULL"},
  };
  // The expected side is a std::string, so this compares characters and not the address that
  // text() returns.
  for (const Lookup& c : cases)
    EXPECT_EQ(s.text(c.section, c.key), c.value) << "[" << c.section << "] " << c.key;
}

TEST(SettingsLookups, ReadTheSameFromAFile) {
  // The directory comes first because loadFile gets a bare name, which has to lead to the file
  // written here.
  TempDir dir;
  dir.write("settings.ini", kAwkwardFile);
  SettingsFile fromFile, fromText;
  fromFile.loadFile("settings.ini");
  fromText.loadText(kAwkwardFile.data(), kAwkwardFile.size());
  // These keys cover a repeated name, stripped quotes, a cut line, a zero byte and a section
  // opened twice, which are the places where reading from a file could part from reading memory.
  for (const char* key : {"Name", "Quoted", "Long", "Nul", "Extra"})
    EXPECT_STREQ(fromFile.text("alpha", key), fromText.text("alpha", key)) << key;
  // A file that does not exist leaves nothing to find, so its lookups answer like those for an
  // unknown key.
  SettingsFile missing;
  missing.loadFile("no such file.ini");
  EXPECT_STREQ(missing.text("Alpha", "Name"), "NULL");
}

TEST(SettingsLookups, ALoadReplacesWhatWasRead) {
  SettingsFile s;
  // The second text drops x from A but gives B an x, so "NULL" for A's x shows both that the old
  // entry is gone and that B's entry is not taken for it.
  const std::string first = "[A]\nx=1\ny=2\n", second = "[A]\ny=3\n[B]\nx=4\n";
  s.loadText(first.data(), first.size());
  EXPECT_STREQ(s.text("A", "x"), "1");
  s.loadText(second.data(), second.size());
  EXPECT_STREQ(s.text("A", "x"), "NULL");
  EXPECT_STREQ(s.text("A", "y"), "3");
  EXPECT_STREQ(s.text("B", "x"), "4");
  // A load of no bytes also replaces the earlier content instead of leaving it in place.
  s.loadText("", 0);
  EXPECT_STREQ(s.text("A", "y"), "NULL");
  EXPECT_STREQ(s.text("", ""), "NULL");
}

// Thousands of keys in many sections, some given twice: each reads back its first value, and
// its neighbours that were never written read "NULL".
TEST(SettingsLookups, ManyKeysEachFindTheirOwn) {
  // This makes 40 sections of 100 keys, 4000 first values in all, and then 15 repeats in each
  // section.
  std::string text;
  for (int s = 0; s < 40; ++s) {
    text += "[Section" + std::to_string(s) + "]\n";
    for (int k = 0; k < 100; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(s * 1000 + k) + "\n";
    // The repeats differ in case and come after the first values. "again" reads as the integer 0,
    // so a repeat that won would show: key 7 of section 3 must read 3007.
    for (int k = 0; k < 100; k += 7) text += "KEY" + std::to_string(k) + "=again\n";
  }
  SettingsFile settings;
  settings.loadText(text.data(), text.size());
  for (int s = 0; s < 40; ++s) {
    // Names are looked up in small letters though the text wrote capitals, so each lookup also has
    // to ignore case.
    const std::string section = "section" + std::to_string(s);
    for (int k = 0; k < 100; ++k) {
      const std::string key = "key" + std::to_string(k);
      ASSERT_EQ(settings.integer(section.c_str(), key.c_str()), s * 1000 + k) << section << " " << key;
    }
    // Key100 is one past the last key written, and Key is the beginning of every key here. Neither
    // may match a neighbour.
    EXPECT_STREQ(settings.text(section.c_str(), "Key100"), "NULL");
    EXPECT_STREQ(settings.text(section.c_str(), "Key"), "NULL");
  }
  EXPECT_STREQ(settings.text("Section40", "Key0"), "NULL");
}

struct Conversion {
  const char* value;
  std::int32_t integer;
  float number;
};

TEST(SettingsLookups, NumbersReadAsTheDecimalConversions) {
  // The two readings can stop at different characters of one text: for "1e3" the integer reading
  // ends at the e and gives 1, while the float reading takes the exponent and gives 1000. Out of
  // range, integers stop at the 32-bit limits and floats become infinite.
  const Conversion cases[] = {
      {"42", 42, 42.0f},
      {"42abc", 42, 42.0f},
      {"+5", 5, 5.0f},
      {"-7", -7, -7.0f},
      {"abc", 0, 0.0f},
      {"0x20", 0, 32.0f},  // the decimal reading takes hexadecimal, the integer one does not
      {"3.75", 3, 3.75f},
      {".5", 0, 0.5f},
      {"1e3", 1, 1000.0f},
      {"99999999999", INT32_MAX, 99999999999.0f},
      {"-99999999999", INT32_MIN, -99999999999.0f},
      {"1e300", 1, INFINITY},
      {"-1e300", -1, -INFINITY},
      {"", 0, 0.0f},
  };
  for (const Conversion& c : cases) {
    const std::string text = std::string("[N]\nv=") + c.value + "\n";
    SettingsFile s;
    s.loadText(text.data(), text.size());
    EXPECT_EQ(s.integer("N", "v"), c.integer) << c.value;
    // Exact comparison works here because the expected values are floats too, and an infinity
    // equals itself.
    EXPECT_EQ(s.number("N", "v"), c.number) << c.value;
  }
  SettingsFile empty;
  EXPECT_EQ(empty.integer("N", "v"), 0);  // "NULL" reads as 0
  EXPECT_EQ(empty.number("N", "v"), 0.0f);
}

}  // namespace
