// karvelo-batch's --menu and --control, run as the program: which texts they take and what
// they do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/document_fixture.h"

namespace {

// Runs the built karvelo-batch as a child process and compares its exit status and stdout with
// exact texts. SetUp() finds the program and writes a demo image and a startup script whose hooks
// count their calls. The tests pass actions that take effect in command-line order and read the
// counters back through --call. Status 2 means the arguments were refused before the start, 1 that
// an action failed, and 0 that the run went through.
class BatchDocumentActions : public DocumentFixture {
 protected:
  void SetUp() override {
    // The program lies beside this test program, unless CTest says otherwise.
    const char* given = std::getenv("KARVELO_BIN_DIR");
    bin = given ? given : std::filesystem::canonical("/proc/self/exe").parent_path().string();
    // The button is made by the open hook, so control 0 exists only once a document has been
    // opened.
    writeAutoexec(
        "num imports = 0; void ImportOld() { imports++; }\n"
        "num clicks = 0; void open() { CreateBtn(1, 1, 9, 9, 6, \"OnB\", \"B\"); }\n"
        "void OnB() { clicks++; }\n"
        "num importCount() { return imports; }\n"
        "num clickCount() { return clicks; }\n");
    writeFile("a.bin", demoImage());
  }
  // Runs karvelo-batch in the directory; its exit status, with stdout in `out`.
  int batch(const std::string& args) {
    // The line goes through the shell, so menu texts with spaces or < need their single quotes.
    // Dropping stderr keeps usage messages out of the compared output.
    std::string command = bin + "/karvelo-batch " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // No exit status equals -1, so a pipe that fails to open cannot pass for a result.
    if (!pipe) return -1;
    out.clear();
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the child and returns its wait status, from which the exit code must be
    // extracted. It comes after the loop has read to the end, so no output is lost.
    return WEXITSTATUS(pclose(pipe));
  }
  std::string bin;
  std::string out;
};

// Texts each action refuses before anything starts (usage, status 2).
TEST_F(BatchDocumentActions, BadArgumentsAreRefusedUpFront) {
  // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0 and pass for a valid control or
  // position, so it must be refused, not narrowed.
  for (const char* args : {"--menu '&Open'", "--menu open", "--menu 'About ...'",
                           "--control x click", "--control 3 poke", "--control 3 select two",
                           "--control 3 scroll sideways", "--control 3 scroll thumb far",
                           "--control 3 scroll thumb", "--control 4294967296 click",
                           "--control 0 select 4294967296", "--control 0 scroll thumb -4294967296"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(batch(args), 2);
    EXPECT_EQ(out, "");
  }
}

TEST_F(BatchDocumentActions, ImportWithoutADocumentIsRefusedWithItsMessage) {
  EXPECT_EQ(batch("--menu 'Import < 1.6' --call importCount"), 0);
  // A box prints as its caption, a tab and its text. The refusal does not fail the run, and the
  // count of 0 shows that the hook was not called.
  EXPECT_EQ(out, "Error\tYou must have an open rom before you can import maps\nimportCount = 0\n");
}

TEST_F(BatchDocumentActions, MenuCommandsControlsAndExitEndingTheRun) {
  std::string a = "'" + pathOf("a.bin") + "'";
  EXPECT_EQ(batch("--choose " + a + " --menu Open --menu 'Import < 1.6' --call importCount "
                  "--control 0 click --call clickCount --menu Save --menu Exit --call clickCount"),
            0);
  // The second clickCount is missing because Exit ends the run before it. Nothing asks about
  // saving, as Save came just before.
  EXPECT_EQ(out, "importCount = 1\ncontrol 0 = 0\nclickCount = 1\n");
}

TEST_F(BatchDocumentActions, ActionsOnMissingControlsFail) {
  std::string a = "'" + pathOf("a.bin") + "'";
  // Only control 0 exists, so the click on 5 fails and the actions after it are dropped:
  // clickCount prints nothing.
  EXPECT_EQ(batch("--choose " + a + " --menu Open --control 5 click --call clickCount --answer no"), 1);
  EXPECT_EQ(out, "Wait!\tDo you want to save before you close?\n");  // the last Close still runs
  // Control 0 exists here, but it is a button and takes no text.
  EXPECT_EQ(batch("--choose " + a + " --menu Open --control 0 text 5 --answer no"), 1);
}

TEST_F(BatchDocumentActions, ScrollThumbTakesItsPosition) {
  writeAutoexec("void open() { CreateHScroll(1, 1, 90, 9, 5, \"\", \"\"); SetItemEx(0, 0, 0, 100); }\n");
  std::string a = "'" + pathOf("a.bin") + "'";
  EXPECT_EQ(batch("--choose " + a + " --menu Open --control 0 scroll thumb 70 "
                  "--control 0 scroll page-left --control 0 scroll end --answer no"),
            0);
  // The page step takes 10 from 70. The final "end" leaves the position at 60; it does not jump to
  // the end of the range.
  EXPECT_EQ(out, "control 0 = 70\ncontrol 0 = 60\ncontrol 0 = 60\nWait!\tDo you want to save before you close?\n");
}

// --answer cancel abandons what asked; at the run's last Close it ends the program without
// closing: no "close" hook, nothing written.
TEST_F(BatchDocumentActions, CancelKeepsTheDocumentAndEndsWithoutClosing) {
  // The close hook both counts and writes byte 0, so a close that ran by mistake would show in the
  // counter.
  writeAutoexec(
      "num closes = 0; void close() { closes++; writebyte(0, 0); }\n"
      "void open() { CreateBtn(1, 1, 9, 9, 6, \"OnB\", \"B\"); }\n"
      "void OnB() { writebyte(0x7000, readbyte(0x7000) + 1); }\n"
      "num closeCount() { return closes; }\n"
      "num byte() { return readbyte(0x7000); }\n");
  std::string a = "'" + pathOf("a.bin") + "'";
  const std::string before = file("a.bin");
  // Each --answer stands before the action whose question it answers: the first for Exit, the
  // second for Close, the third for the run's last Close. The calls still work in between because
  // the cancelled Exit and Close left the document open.
  EXPECT_EQ(batch("--choose " + a + " --menu Open --control 0 click --answer cancel --menu Exit "
                  "--answer cancel --menu Close --call closeCount --call byte --answer cancel"),
            0);
  // Without the cast a byte above 127 could turn negative where char is signed.
  const int byte = static_cast<unsigned char>(before[0x7000]);
  EXPECT_EQ(out, "control 0 = 0\n"
                 "Wait!\tDo you want to save before you close?\n"
                 "Wait!\tDo you want to save before you close?\n"
                 "closeCount = 0\n"
                 "byte = " + std::to_string((byte + 1) & 0xFF) + "\n"
                 "Wait!\tDo you want to save before you close?\n");
  // The click raised the byte in memory only; the file must be unchanged.
  EXPECT_EQ(file("a.bin"), before);
}

// Ctrl+Z and Ctrl+Y step one edit each, a handler's byte writes with it.
TEST_F(BatchDocumentActions, KeysStepOneEditEach) {
  writeAutoexec(
      "void open() { CreateBtn(1, 1, 9, 9, 6, \"OnB\", \"B\"); }\n"
      "void OnB() { writebyte(0x7000, readbyte(0x7000) + 1); }\n"
      "num byte() { return readbyte(0x7000); }\n");
  std::string a = "'" + pathOf("a.bin") + "'";
  const int byte = static_cast<unsigned char>(file("a.bin")[0x7000]);
  EXPECT_EQ(batch("--choose " + a + " --menu Open --control 0 click --control 0 click "
                  "--control 0 click --key ctrl+z --call byte --key ctrl+z --call byte "
                  "--key ctrl+y --call byte --key ctrl+y --call byte --key ctrl+y --call byte "
                  "--answer no"),
            0);
  std::string expected = "control 0 = 0\ncontrol 0 = 0\ncontrol 0 = 0\n";
  // Three clicks add 3. Two undos then read 2 and 1, two redos 2 and 3, and the fifth key finds
  // nothing left to redo, so 3 repeats. The mask covers a start value near 255, where the byte
  // wraps to 0.
  for (int k : {2, 1, 2, 3, 3}) expected += "byte = " + std::to_string((byte + k) & 0xFF) + "\n";
  expected += "Wait!\tDo you want to save before you close?\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
