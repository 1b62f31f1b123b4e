// The natives "assemble" and "GetSymbol" in a whole App, and in karvelo-batch: only a
// successful assembly reaches the pool; a failure shows its box and the log.
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bindings/natives.h"
#include "support/app_fixture.h"
#include "support/native_texts.h"

namespace {

// Runs the script natives in a started App and, at the end, in a karvelo-batch process. A hook
// "patch" assembles patch.asm, and the tests compare the pool with a copy taken before the call.
// Success must change the assembled bytes alone and show nothing; failure must leave the pool as
// it was, show one warning box and open asm.log. startPatch has to come before call, since it
// writes the source, starts the script and fills the pool.
constexpr const char* kFailure =
    "Failed to assemble file \"patch.asm\", this can potentially cause ecu failure";

class AssembleNative : public AppFixture {
 protected:
  // Starts with a hook "patch" that assembles patch.asm (holding `source`) at `destination`.
  void startPatch(const std::string& source, const std::string& destination,
                  const std::string& scriptTop = "") {
    writeFile("patch.asm", source);
    startWith(scriptTop + "void patch() { assemble(\"patch.asm\", " + destination + "); }\n");
    // A patterned pool makes even a written zero visible: byte 100 holds 15H, so a NOP there, 00,
    // is a change.
    for (std::size_t i = 0; i < sizeof app->document.pool.bytes; ++i)
      app->document.pool.bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    before.assign(app->document.pool.bytes, app->document.pool.bytes + sizeof app->document.pool.bytes);
  }
  bool poolUnchanged() const {
    return std::memcmp(before.data(), app->document.pool.bytes, before.size()) == 0;
  }
  void expectFailureShown() {
    // Stops here when there is no box, since the lines below read the first one.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kFailure);
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    EXPECT_EQ(ui.boxes[0].icon, platform::Icon::Warning);
    EXPECT_EQ(ui.boxes[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(ui.viewed, std::vector<std::string>{"asm.log"});
  }

  std::vector<std::uint8_t> before;
};

// Labels count from the start of the assembled code, not from the destination: here is 2, so the
// instruction is 60 02 00, although it lands at 0x202 in the pool.
TEST_F(AssembleNative, SuccessPatchesThePoolAtTheDestinationWithoutABox) {
  startPatch("DW BASE\nhere: MOV X1, #here\n", "0x200", "num BASE = 0x1234;\n");
  EXPECT_EQ(call("patch"), 0);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.viewed.empty());
  const std::uint8_t* at = app->document.pool.bytes + 0x200;
  EXPECT_EQ(std::vector<std::uint8_t>(at, at + 5), (std::vector<std::uint8_t>{0x34, 0x12, 0x60, 0x02, 0x00}));
  EXPECT_EQ(std::memcmp(before.data() + 0x205, at + 5, 100), 0);  // nothing past the result
  EXPECT_EQ(std::memcmp(before.data(), app->document.pool.bytes, 0x200), 0);
}

TEST_F(AssembleNative, OneBytePatchIsASuccess) {
  startPatch("NOP\n", "100");
  call("patch");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(app->document.pool.bytes[100], 0x00);
  // With the expected byte put into the copy, the comparison covers the rest of the pool.
  before[100] = 0x00;
  EXPECT_TRUE(poolUnchanged());
}

TEST_F(AssembleNative, SyntaxErrorShowsTheBoxAndTheLog) {
  startPatch("NOP NOP\n", "0");
  call("patch");
  expectFailureShown();
  EXPECT_TRUE(poolUnchanged());
  EXPECT_EQ(file("asm.log"), "Assembling: patch.asm\npatch.asm line 1\n");
}

// The assembler copies its image even after a counted error, so the native must hold back 1, 2, 3
// when the result is 0.
TEST_F(AssembleNative, CountedErrorLeavesEveryPoolByteAsItWas) {
  startPatch("DB 1, 2, 3\nVCAL 9\n", "0");
  call("patch");
  expectFailureShown();
  EXPECT_TRUE(poolUnchanged());
}

// Does without startPatch, which would create the source.
TEST_F(AssembleNative, MissingSourceFails) {
  startWith("void patch() { assemble(\"patch.asm\", 0); }\n");
  call("patch");
  expectFailureShown();
}

TEST_F(AssembleNative, CopyPastThePoolEndIsRefused) {
  // A script number reaches natives as "%g" text (1048574 as 1.04857e+06), so the native is
  // called with the index text itself, as a text that holds digits would pass it.
  startPatch("DW 1, 2\n", "0");
  NativeTexts args{"\"patch.asm\"", "1048574"};
  EXPECT_EQ(nativeAssemble(app->bindings, args), 0);
  expectFailureShown();
  EXPECT_TRUE(poolUnchanged());
  // Two bytes before the end, a two-byte patch fits.
  writeFile("patch.asm", "DW 0A55AH\n");
  NativeTexts fits{"\"patch.asm\"", "1048574"};
  nativeAssemble(app->bindings, fits);
  // Still the one box of the refused call: the second call added none.
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(app->document.pool.bytes[1048574], 0x5A);
  EXPECT_EQ(app->document.pool.bytes[1048575], 0xA5);
}

TEST_F(AssembleNative, NegativeDestinationIsRefused) {
  startPatch("NOP\n", "-1");
  call("patch");
  expectFailureShown();
  EXPECT_TRUE(poolUnchanged());
}

// LIMIT is not in the source, so its value comes from the script variable, with the fraction cut
// from 7.9 to 7.
TEST_F(AssembleNative, GetSymbolReadsLabelsAndScriptVariables) {
  writeFile("patch.asm", "ORG 30H\nentry: NOP\n");
  startWith("num LIMIT = 7.9;\nnum e = 0;\nnum l = 0;\n"
            "void patch() { assemble(\"patch.asm\", 0); e = GetSymbol(\"entry\"); "
            "l = GetSymbol(\"LIMIT\"); }\n");
  call("patch");
  EXPECT_EQ(variable("e"), 0x30);
  EXPECT_EQ(variable("l"), 7);
}

TEST(AssembleInBatch, AFailedAssemblyShowsItsBox) {
  TempDir dir;
  dir.write("patch.asm", "VCAL 9\n");
  dir.write("autoexec.txt", "void patch() { assemble(\"patch.asm\", 0); }\n");
  std::string command = std::string("'") + KARVELO_BATCH + "' --call patch 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  int status = pclose(pipe);
  // A failed assembly does not fail the batch run: the exit status stays 0, and the box text on
  // standard output is what tells of it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(out.find(kFailure), std::string::npos) << out;
  EXPECT_EQ(dir.read("asm.log"), "Assembling: patch.asm\npatch.asm line 2: error: invalid VCAL\n");
}

}  // namespace
