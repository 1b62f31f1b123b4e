// The host: start-up loading, modules, hooks across modules, getvariable, "loadscript".
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "script_test_support.h"
#include "zendrik.h"

namespace {

// Both helpers go through app->engine, so a test may use them only after start() or startWith()
// has set up the application.
class Host : public AppFixture {
 protected:
  ScriptEngine& engine() { return app->engine; }
  // Takes the length from sourceLength instead of looking for a terminator, so zero bytes in the
  // text would be kept.
  std::string source() { return std::string(engine().source, engine().sourceLength); }
};

// The module on disk is valid and defines open(), so the empty source shows that a missing
// "autoexec.txt" also keeps the modules from loading. Not even the native "loadscript" has a
// symbol then.
TEST_F(Host, WithoutAutoexecNothingIsLoaded) {
  writeFile("x.als.txt", "num x = 1; void open() { MsgBox(1, 2); }\n");
  start();
  EXPECT_EQ(engine().sourceLength, 0);
  EXPECT_EQ(call("open"), 0);
  EXPECT_EQ(call("abs"), 0);  // natives too: no script text, nothing is called
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(findSymbol(engine(), "loadscript"), nullptr);
  EXPECT_EQ(file("tokens.log"), "");
}

// The module b is written before A, so the order in the source comes from the names and not from
// the creation of the files. The hidden file, the name without ".als." and the directory must all
// be passed over.
TEST_F(Host, LoadsAutoexecThenModulesSortedByName) {
  writeFile("b.als.txt", "void open() { order = 2 + order * 10; }\n");
  writeFile("A.als.txt", "void open() { order = 1 + order * 10; }\n");
  writeFile(".hidden.als.txt", "hidden = 1;\n");
  writeFile("notamodule.txt", "other = 1;\n");
  std::filesystem::create_directory(dir.path() / "d.als.x");
  startWith("num order = 0;\r\n");
  EXPECT_EQ(source(),
            "num order = 0;\n"
            "void open() { order = 1 + order * 10; }\n"
            "void open() { order = 2 + order * 10; }\n");
  // One call runs both bodies: the first makes order 1 + 0 * 10 = 1, the second 2 + 1 * 10 = 12.
  // The opposite order would give 21.
  call("open");
  EXPECT_EQ(variable("order"), 12);  // both bodies, in load order
  EXPECT_EQ(findSymbol(engine(), "hidden"), nullptr);
  EXPECT_EQ(findSymbol(engine(), "other"), nullptr);
  EXPECT_NE(findSymbol(engine(), "loadscript"), nullptr);
}

TEST_F(Host, AModuleThatIsANamedPipeIsLeftOutWithoutWaiting) {
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would wait
  // endlessly. Its name sorts before "q.als.txt", so finding q shows that loading went on past it.
  ASSERT_EQ(::mkfifo((dir.path() / "p.als.txt").c_str(), 0644), 0);
  writeFile("q.als.txt", "num q = 2;\n");
  ::alarm(10);  // a blocked open would hang the start-up for good
  startWith("num a = 1;\n");
  ::alarm(0);
  EXPECT_EQ(source(), "num a = 1;\nnum q = 2;\n");
  EXPECT_EQ(variable("q"), 2);
}

TEST_F(Host, HookResultIsTheLastBodysValue) {
  writeFile("a.als.txt", "num open() { return 1; }\n");
  writeFile("b.als.txt", "num open() { return 2; }\n");
  // A single line feed is enough of an "autoexec.txt" to have the modules loaded.
  startWith("\n");
  EXPECT_EQ(call("open"), 2);
  EXPECT_EQ(call("missing"), 0);
  EXPECT_EQ(file("script.log"), "");  // a missing hook costs nothing
}

TEST_F(Host, TokensLogHoldsEveryTokenOfAllFiles) {
  writeFile("m.als.txt", "b;\n");
  // The autoexec's tokens come before the module's, one to a line, in the order of the joined
  // source.
  startWith("a;\n");
  EXPECT_EQ(file("tokens.log"), "a\n;\nb\n;\n");
}

TEST_F(Host, TheSourceBufferCutsAtItsCapacity) {
  // The module alone would fill the buffer, so with the 11 bytes of the autoexec before it the
  // total is 11 too many. The cut falls on the module's spaces and the declaration of x survives.
  writeFile("big.als.txt", std::string(kSourceCapacity, ' '));
  startWith("num x = 1;\n");
  EXPECT_EQ(engine().sourceLength, kSourceCapacity);
  EXPECT_EQ(variable("x"), 1);
}

// "\r\n" is read as "\n" and any other '\r' kept, wherever the pair falls in the file and
// however close to the buffer's end.
TEST(HostFiles, LineEndsAreReadAsOneLineFeed) {
  // With 4095 spaces in front, a '\r' lands at offset 4095 and its '\n' at 4096, on either side of
  // a 4096-byte boundary. The fill leaves exactly one free byte in the source buffer.
  const std::string spaces(4095, ' '), fill(kSourceCapacity - 1, ' ');
  struct Case {
    std::string file, source;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\rb"},
      {"a\r\r\nb", "a\r\nb"},
      {"a\n\rb\r", "a\n\rb\r"},
      {std::string("a\0\r\0", 4), std::string("a\0\r\0", 4)},
      {spaces + "\r\nx", spaces + "\nx"},            // the pair split between two blocks
      {spaces + " \r\nx", spaces + " \nx"},
      {spaces + "\r\rx", spaces + "\r\rx"},
      {fill + "\r\nrest", fill + "\n"},               // the pair is one byte of the buffer
      {fill + "\rrest", fill + "\r"},
      {fill + "\r", fill + "\r"},
      {fill + "x\r\n", fill + "x"},
  };
  for (const Case& c : cases) {
    // Each case needs its own application, because the file is read at start-up.
    AppHarness h;
    h.startWith(c.file);
    const ScriptEngine& e = h.app->engine;
    EXPECT_EQ(std::string(e.source, e.sourceLength), c.source)
        << testing::PrintToString(c.file.substr(c.file.size() > 8 ? c.file.size() - 8 : 0));
  }
}

TEST_F(Host, GetvariableReadsTheFirstEntryAndLogsNothing) {
  startWith("num base = 0x8000; string s = \"t\";\n");
  // Starts at 9, which is neither answer, so a call that left the flag untouched would be noticed.
  unsigned char found = 9;
  // The script declares "base", so this lookup also shows that case is ignored. 0x8000 is 32768.
  EXPECT_EQ(getvariable("BASE", &found), 32768);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(getvariable("nothing", &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(getvariable("abs", &found), 0);  // a native: found, holds 0
  EXPECT_EQ(found, 1);
  // For a string variable the returned number is a reference, which referencedText() turns back
  // into the text, quotes included.
  EXPECT_STREQ(referencedText(engine(), getvariable("s", &found)), "\"t\"");
  EXPECT_EQ(file("script.log"), "");
  // After the application has ended the exported function must still be callable: it reports not
  // found and 0.
  finish();
  EXPECT_EQ(getvariable("base", &found), 0);
  EXPECT_EQ(found, 0);
}

TEST_F(Host, LoadscriptAppendsOnlyTextsWithoutQuotes) {
  writeFile("extra.txt", "late = 1;\n");
  writeFile("\"extra.txt\"", "quoted = 1;\n");  // a literal names no file, even where one could
  // The answer must be queued before startWith(), since the autoexec that opens the dialog runs
  // during start-up.
  ui.queueFile("extra.txt");
  // The literal reaches loadscript with its quotes and is refused, so a is 0. The path from
  // OpenFile carries no quotes, so b is 1.
  startWith("a = loadscript(\"extra.txt\"); string p = OpenFile(0, \"*.txt\"); b = loadscript(p);\n");
  EXPECT_EQ(variable("a"), 0);
  EXPECT_EQ(variable("b"), 1);
  EXPECT_NE(source().find("late = 1;"), std::string::npos);
  EXPECT_EQ(source().find("quoted"), std::string::npos);
  EXPECT_EQ(findSymbol(engine(), "late"), nullptr);  // appended text is never run
}

TEST_F(Host, RunScriptsRefusesWhileScriptCodeRuns) {
  startWith("num x = 1;\n");
  // A depth above 0 stands for script code in progress. The test sets it by hand and must put it
  // back to 0 for the second run to be accepted.
  engine().depth = 1;
  EXPECT_FALSE(runScripts(engine()));
  engine().depth = 0;
  EXPECT_TRUE(runScripts(engine()));
}

TEST_F(Host, AFullSymbolTableCreatesNothingAndLogs) {
  std::string script;
  // These are kMaxSymbols different names, enough to fill even an empty table, so the declarations
  // after the loop find no free entry.
  for (int i = 0; i < kMaxSymbols; ++i) script += "v" + std::to_string(i) + " = 1;";
  script += "num late = 2; void f() { } string s;\n";
  startWith(script);
  EXPECT_EQ(engine().symbols.count, kMaxSymbols);
  EXPECT_EQ(findSymbol(engine(), "late"), nullptr);
  std::string log = file("script.log");
  EXPECT_NE(log.find("Error: Failed to create variable: late\n"), std::string::npos);
  EXPECT_NE(log.find("Error: Failed to create function: f\n"), std::string::npos);
  EXPECT_NE(log.find("Error: Failed to create variable: s\n"), std::string::npos);
}

TEST_F(Host, TooManyTokensStopTheLexerWithALogLine) {
  std::string script = "num x = 1;";
  // The semicolons alone reach kMaxTokens, so "x = 2" lies beyond the cut and x keeps 1. The
  // expected log line spells out 65536 and has to change together with the constant.
  for (int i = 0; i < kMaxTokens; ++i) script += ";";
  script += "x = 2;\n";
  startWith(script);
  EXPECT_EQ(engine().tokenCount, kMaxTokens);
  EXPECT_EQ(variable("x"), 1);
  EXPECT_NE(file("script.log").find(
                "Error: more than 65536 tokens, the scripts are cut after token 65536\n"),
            std::string::npos);
}

// dlsym finds a name of the executable only when the linker put it into the dynamic symbol table,
// so this fails if the program is linked without exporting its symbols.
TEST(Exports, GetvariableIsAnExportOfTheProgram) {
  // The assembler library resolves it from the executable that loads it.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "getvariable"), reinterpret_cast<void*>(&getvariable));
}

}  // namespace
