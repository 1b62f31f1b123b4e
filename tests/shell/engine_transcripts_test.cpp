// Transcripts of whole script runs through karvelo-batch: what the boxes showed, the hook
// results and "script.log". The expected texts were recorded from the engine before tokens kept
// their symbol entries and statement ends and before integers took their short texts (the
// loops at the end: before evaluations were compiled into chains); these runs must stay exactly
// as they were.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

// Runs one script in a new TempDir through the batch program and returns standard output, a "---"
// line and then "script.log" as a single string, so one comparison covers both. The command line
// passes no directory: the program inherits the current directory of the test process.
std::string transcript(const std::string& autoexec) {
  TempDir dir;
  dir.write("autoexec.txt", autoexec);
  // KARVELO_BIN_DIR wins when it is set. Otherwise the batch program has to lie beside the test
  // executable, which is found through the Linux link /proc/self/exe.
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  const std::string programs =
      bin ? bin : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  // The hook is called twice in one process, so the transcript also shows which globals survive a
  // call. In the nested-blocks script each call adds 1 + 100 to deep, which gives 101 and then
  // 202. Standard error is dropped and so never reaches the comparison.
  const std::string command = programs + "/karvelo-batch --call hook --call hook --call dump 2>/dev/null";
  std::string out;
  // When the pipe can't be opened, the output stays empty and the comparison fails, because each
  // expected text has at least its hook lines before the "---".
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // Appending exactly n bytes keeps short blocks and zero bytes intact. fread gives 0 at the end
    // of the output or on an error, and either ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // Waits for the command to end. It has to come before the log is read below, or the log could
    // still be incomplete.
    pclose(pipe);
  }
  return out + "---\n" + dir.read("script.log");
}

// One run: the script that becomes "autoexec.txt" and the exact text that transcript() must return
// for it, tabs and final line feed included.
struct Transcript {
  const char* name;
  const char* script;
  const char* expected;
};

// A box appears as its caption, a tab and its text; quoted captions keep their quotes. In the
// first script each hook call adds 1 + 10 + 100 to n, so n ends at 222 and the second call finds
// it above 200 and sets r to 1. The loop over the undeclared i adds none of its thousands. In the
// second script n starts at 3 and gains 1 per call: the value -9001 ends the body before n + 50,
// which leaves 5.
const Transcript kTranscripts[] = {
    {"BlocksIfElseAndFor",
     R"(num n = 0; num r = 0;
void hook() { n = n + 1; { n = n + 10; { n = n + 100; } } if (n > 200) { r = 1; } else r = 2; for (i = 0; i < 3; i++) { n = n + 1000; } }
void dump() { MsgBox(n, "n"); MsgBox(r, "r"); MsgBox(i, "i"); }
)",
     R"(hook = 0
hook = 0
"n"	222
"r"	1
"i"	0
dump = 0
---
Error: Unknown variable: i
Error: Unknown variable: i
Error: Unknown variable: i
Error: Unknown variable: i
Error: Unknown variable: i
)"},
    {"ReturnsAndTheMarkerEndBlocksAMissingSemicolonLeavesAStatement",
     R"(num n = 0;
void hook() { n = n + 1; if (n == 1) return 7; x = 0 - 9001; n = n + 50; }
void after() { n = n + 1 } n = 3;
void dump() { MsgBox(n, "n"); MsgBox(x, "x"); MsgBox(after(), "after"); }
)",
     R"(hook = -9001
hook = -9001
"n"	5
"x"	-9001
"after"	0
dump = 0
---
Error: Unknown variable: x
Warning: Variable not found.  Creating: x
)"},
    {"NamesUnknownThenCreatedThenSharedWithAFunction",
     R"(num n = 0; num sum = 0;
void step() { sum = sum + late; if (n == 1) { late = 10; } }
void hook() { n = 0; while (n < 3) { n = n + 1; step(); } }
num late(num a) { return 5; }
void dump() { MsgBox(sum, "sum"); MsgBox(late, "late"); MsgBox(late(1), "call"); }
)",
     R"(hook = 20
hook = 50
"sum"	50
"late"	10
"call"	5
dump = 0
---
)"},
    {"NumbersTravelAsPercentGTexts",
     R"(num z = 0;
void hook() { z = 0 * (0 - 1); writebyte(0, 999999); writebyte(1, 0 - 1000000); writebyte(2, 0 - 0.5); writebyte(3, 1234567); writebyte(4, z); }
void dump() { MsgBox(z, "z"); MsgBox(999999, "a"); MsgBox(1000000, "b"); MsgBox(0 - 999999, "c"); MsgBox(0 - 1000000, "d"); MsgBox(0.5, "e"); MsgBox(1234567, "f"); MsgBox(0.0001, "g"); MsgBox(0 - 7, "h"); MsgBox(readbyte(0) + readbyte(1) * 256 + readbyte(2) * 65536 + readbyte(3) * 16777216, "bytes"); MsgBox(readbyte(4), "zb"); MsgBox(abs(0 - 2.7), "abs"); MsgBox(round(2.5, 0), "round"); }
)",
     R"(hook = 0
hook = 0
"z"	-0
"a"	999999
"b"	1e+06
"c"	-999999
"d"	-1e+06
"e"	0.5
"f"	1.23457e+06
"g"	0.0001
"h"	-7
"bytes"	49215
"zb"	0
"abs"	2
"round"	3
dump = 0
---
)"},
    {"NestedBlocksAndParametersAsGlobals",
     R"(num a = 1; num deep = 0;
void hook() { { { { { { { deep = deep + 1; { deep = deep + 100; } } } } } } } }
void twice(num a, string s) { MsgBox(a, s); a = a + 1; }
void dump() { MsgBox(deep, "deep"); twice(5, "five"); twice(a, "again"); MsgBox(a, "a"); twice(); }
)",
     R"(hook = 101
hook = 202
"deep"	202
"five"	5
"again"	6
"a"	7
	0
dump = 1
---
)"},
    {"ElseChainsPassedOverOperatorsTextReferencesAndNaN",
     R"(num c = 0; num d = 0; string s = "x";
void hook() { if (c) d = 1; else if (d) d = 2; else d = 3; c = c + 1; if (a != b) d = d + 10; x += 5; y = ++c; w = c++; t = s; }
void dump() { MsgBox(c, "c"); MsgBox(d, "d"); MsgBox(x, "x"); MsgBox(y, "y"); MsgBox(w, "w"); MsgBox(t == s, "same"); MsgBox(t, "t"); MsgBox(0 / 0 == 1, "nan"); MsgBox(0 / 0 < 1, "nanless"); }
)",
     R"(hook = 1099511627984
hook = 1099511627984
"c"	6
"d"	3
"x"	0
"y"	5
"w"	5
"same"	
"t"	"x"
"nan"	-nan
"nanless"	0
dump = 0
---
Error: Unknown variable: a
Error: Unknown variable: b
Warning: Variable not found.  Creating: !
Error: Unknown variable: x
Error: Unknown variable: y
Warning: Variable not found.  Creating: y
Error: Unknown variable: w
Warning: Variable not found.  Creating: w
Error: Unknown variable: t
Warning: Variable not found.  Creating: t
Error: Unknown variable: a
Error: Unknown variable: b
Error: Unknown variable: x
Error: Unknown variable: x
)"},
    {"EndlessLoopsStopAndUnknownCallsGroup",
     R"(num n = 0;
void hook() { n = 0; while (1) { n = n + 1; } while (n < 10000) n = n + 1; }
void dump() { MsgBox(n, "n"); MsgBox(f(1, 2), "unknown"); MsgBox(f((1+2)*3), "paren"); }
)",
     R"(hook = 8192
hook = 8192
"n"	8192
	2
"paren"	9
dump = 0
---
Error: Unknown variable: f
Error: Unknown variable: f
)"},
    {"GroupingsAndIncrementsThatBecomeCallsInALoop",
     R"(num n = 0; num k = 0; num y = 0; num w = 0;
void hook() { while (n < 6) { n = n + 1; y = 3 (4) + y; if (n == 3) { 3 = 7; } w = q ++ + w; if (n == 4) { q = 10; } k = (8 = 1) - 0 && 8 (2, 3) + 4; } n = 0; }
void dump() { MsgBox(y, "y"); MsgBox(w, "w"); MsgBox(q, "q"); MsgBox(k, "k"); }
)",
     R"(hook = 0
hook = 0
"y"	12
"w"	96
"q"	12
"k"	1
dump = 0
---
Error: Unknown variable: q
Warning: Variable not found.  Creating: 8
Error: Unknown variable: q
Warning: Variable not found.  Creating: 3
Error: Unknown variable: q
Error: Unknown variable: q
Error: Unknown variable: q
Warning: Variable not found.  Creating: q
)"},
    {"SkippedRestsCallsAndBlocksInALoop",
     R"(num i = 0; num r = 0; string s = "s";
void hook() { i = 0; while (i < 5) { i = i + 1; r = (i > 2) && abs(0 - i) + (i); t = (i > 3) || MsgBox(i, "never"); u = abs(abs(i)) + abs(i, 2); v = s == s; x = { i + 1; } + 2; } }
void dump() { MsgBox(r, "r"); MsgBox(t, "t"); MsgBox(u, "u"); MsgBox(v, "v"); MsgBox(x, "x"); }
)",
     R"("never"	1
"never"	2
"never"	3
hook = 2
"never"	1
"never"	2
"never"	3
hook = 2
"r"	1
"t"	1
"u"	10
"v"	
"x"	6
dump = 0
---
Error: Unknown variable: t
Warning: Variable not found.  Creating: t
Error: Unknown variable: u
Warning: Variable not found.  Creating: u
Error: Unknown variable: v
Warning: Variable not found.  Creating: v
Error: Unknown variable: x
Warning: Variable not found.  Creating: x
)"},
};

TEST(EngineTranscripts, RunsStayAsTheyWere) {
  for (const Transcript& t : kTranscripts) {
    // Adds the row's name to a failure message, since all rows share the one check below.
    SCOPED_TRACE(t.name);
    // A failed EXPECT doesn't leave the loop, so one run reports every row that changed.
    EXPECT_EQ(transcript(t.script), t.expected);
  }
}

}  // namespace
